#pragma once
// Remembers, per event type, how to hang a listener on an event that turns each raise into JSON.
// RegisterEvent fills it; the automation console's watch command uses it, so a tester sees an
// event's arguments without the game knowing anyone is looking.

#include <functional>
#include <nlohmann/json.hpp>
#include <rttr/type>
#include <string>

namespace platform {

class EventWatchers {
public:
    // Receives the arguments of one raise as a JSON array, in order.
    using Listener = std::function<void(const nlohmann::json& arguments)>;
    // Subscribes listener to the event a property value points at (an Event<...>* variant).
    using Subscriber = std::function<void(const rttr::variant& event, Listener listener)>;

    // eventPointerType is the type an event property reads as; registering it again replaces it.
    static void Add(const rttr::type& eventPointerType, Subscriber subscriber);
    // Null when values of this type are no registered event.
    static const Subscriber* Find(const rttr::type& eventPointerType);
    // The properties of `type` (its bases' included) that are registered events, comma-separated.
    static std::string EventNames(const rttr::type& type);
};

} // namespace platform
