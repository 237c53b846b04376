/*
 * Keeps one Event per message name in a static map and forwards calls to it. Subscribing creates
 * the entry on first use; Send, Unsubscribe and ListenerCount use find, so an unknown name adds
 * nothing to the map.
 */
#include "platform/services/MessageBus.h"

namespace platform {

std::unordered_map<std::string, Event<>>& MessageBus::Messages() {
    static std::unordered_map<std::string, Event<>> messages;
    return messages;
}

void MessageBus::Send(const std::string& message) {
    auto& messages = Messages();
    auto it = messages.find(message);
    if (it != messages.end()) it->second.Invoke();
}

EventToken MessageBus::Subscribe(const std::string& message, std::function<void()> listener) {
    return Messages()[message].Subscribe(std::move(listener));
}

EventToken MessageBus::Subscribe(const std::string& message, Object* owner, std::function<void()> listener) {
    return Messages()[message].Subscribe(owner, std::move(listener));
}

void MessageBus::Unsubscribe(const std::string& message, EventToken token) {
    auto& messages = Messages();
    auto it = messages.find(message);
    if (it != messages.end()) it->second.Unsubscribe(token);
}

std::size_t MessageBus::ListenerCount(const std::string& message) {
    auto& messages = Messages();
    auto it = messages.find(message);
    return it != messages.end() ? it->second.ListenerCount() : 0;
}

void MessageBus::Clear() {
    // Empties the events but leaves their entries, so a listener that calls Clear does not destroy
    // the Event that is calling it.
    for (auto& [message, event] : Messages())
        event.Clear();
}

} // namespace platform
