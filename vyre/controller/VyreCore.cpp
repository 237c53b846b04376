/*
 * Keeps one unlocked list of controllers and one map from event name to listeners, both of which
 * may be changed by the very handlers SendEvent calls. Broadcasting therefore walks copies and
 * checks each recipient against the live lists just before calling it. The version helpers stand
 * apart: they pack the dotted VERSION into one integer and turn such an integer back into text.
 */
#include "vyre/controller/VyreCore.h"

#include "vyre/controller/VyreController.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace Vyre {

VyreCore& VyreCore::Instance() {
    static VyreCore* instance = new VyreCore(); // never destroyed: controllers unbind at any time
    return *instance;
}

// Bind a controller once: there is no check for duplicates, so a second entry would hear each
// broadcast again. One Unbind drops all its entries.
void VyreCore::Bind(VyreController* controller) {
    _controllers.push_back(controller);
}

void VyreCore::Unbind(VyreController* controller) {
    std::erase(_controllers, controller);
}

// The first match in binding order wins; controllers without a game object are passed over.
VyreController* VyreCore::GetControllerByName(std::string_view name) const {
    for (VyreController* c : _controllers)
        if (c->GetGameObject() != nullptr && c->GetGameObject()->GetName() == name) return c;
    return nullptr;
}

void VyreCore::SendEvent(std::string_view eventName, NodeFlowData* flowData) {
    // A handler may bind, unbind or destroy controllers, which would break a loop over
    // _controllers itself.
    std::vector<platform::Ref<VyreController>> taking;
    taking.reserve(_controllers.size());
    for (VyreController* c : _controllers)
        taking.emplace_back(c);
    for (const auto& ref : taking) {
        VyreController* c = ref.Get();
        // The Ref covers a destroyed controller, the search one that is alive but was unbound
        // meanwhile.
        if (c == nullptr || std::find(_controllers.begin(), _controllers.end(), c) == _controllers.end())
            continue;
        c->SendEvent(eventName, flowData);
    }
    auto it = _listeners.find(std::string(eventName));
    if (it == _listeners.end()) return;
    // Copying the shared pointers keeps a callback alive even while it removes itself.
    const std::vector<FlowListener> callbacks = it->second;
    // One bag serves all callbacks of a broadcast without data, so what one writes the next one
    // sees.
    NodeFlowData empty;
    for (const FlowListener& callback : callbacks) {
        // Looked up afresh each turn: a callback may have emptied the entry, which erases it, or
        // added names, which can rehash the map.
        auto now = _listeners.find(std::string(eventName));
        if (now == _listeners.end()) break;
        if (std::find(now->second.begin(), now->second.end(), callback) == now->second.end()) continue;
        (*callback)(flowData != nullptr ? *flowData : empty);
    }
}

void VyreCore::AddListener(std::string_view eventName, const FlowListener& callback) {
    // all_of is true for an empty range, so an empty name is refused too.
    if (std::all_of(eventName.begin(), eventName.end(),
                    [](unsigned char c) { return std::isspace(c) != 0; })) {
        platform::Log::Warning("Invalid event name, cannot be null or whitespace.");
        return;
    }
    auto& list = _listeners[std::string(eventName)];
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}

void VyreCore::RemoveListener(std::string_view eventName, const FlowListener& callback) {
    auto it = _listeners.find(std::string(eventName));
    if (it == _listeners.end()) return;
    std::erase(it->second, callback);
    if (it->second.empty()) _listeners.erase(it);
}

// Packs the leading digits of each dotted part in base 1000: "0.4.6RC2" gives 0, 4 and 6, so 4006.
// A part must stay below 1000 or it spills into the one before it.
int VyreCore::GetVersionNumber() {
    std::vector<int> parts;
    std::string_view version = VERSION;
    while (true) {
        const std::size_t dot = version.find('.');
        std::string_view part = version.substr(0, dot);
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') break;
            value = value * 10 + (c - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    int number = 0;
    for (int p : parts)
        number = number * 1000 + p;
    return number;
}

// Peels base-1000 parts off the right: 4006 gives ".6", then ".4.6", and the lost leading zero is
// put back for "0.4.6"; 1002003 gives "1.2.3".
std::string VyreCore::GetVersionString(int number) {
    if (number <= 0) return "0";
    std::string text;
    int rest = number;
    while (true) {
        text = fmt::format(".{}{}", rest % 1000, text);
        if (rest < 1000) break;
        rest /= 1000;
    }
    if (number >= 1'000'000) return text.substr(1);
    return "0" + text;
}

} // namespace Vyre
