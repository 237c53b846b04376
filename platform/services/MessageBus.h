#pragma once
// Game-wide notifications by name ("WaveCleared", "ChestOpened") between parts that do not know
// each other. Listeners of a message are called synchronously in subscription order, with the
// same rules as Event during a dispatch (see Event.h); sending a message nobody listens to does
// nothing. Listeners bound to an owner are dropped once the owner is destroyed.

#include "platform/core/Event.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace platform {

class MessageBus {
public:
    static void Send(const std::string& message);
    static EventToken Subscribe(const std::string& message, std::function<void()> listener);
    static EventToken Subscribe(const std::string& message, Object* owner, std::function<void()> listener);
    // Tokens are per message: the same number may name listeners of different messages.
    static void Unsubscribe(const std::string& message, EventToken token);
    static std::size_t ListenerCount(const std::string& message);
    // Drops every listener of every message (tests, and tearing the game down).
    static void Clear();

private:
    // Entries are never erased while the game runs: a message's Event may be dispatching, and a
    // node-based map keeps it in place while listeners subscribe to other messages.
    static std::unordered_map<std::string, Event<>>& Messages();
};

} // namespace platform
