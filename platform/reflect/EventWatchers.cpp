/*
 * Keeps one subscriber function per event pointer type in a map that Add fills and Find searches;
 * EventNames lists a type's properties whose type has an entry.
 */
#include "platform/reflect/EventWatchers.h"

#include <memory>
#include <unordered_map>

namespace platform {

namespace {

// Filled by static registration before main, read afterwards: no locking needed.
std::unordered_map<rttr::type, std::unique_ptr<EventWatchers::Subscriber>>& Subscribers() {
    // Built on first use, so registrations in other source files may call Add in whatever order
    // static initialisation runs.
    static std::unordered_map<rttr::type, std::unique_ptr<EventWatchers::Subscriber>> subscribers;
    return subscribers;
}

} // namespace

void EventWatchers::Add(const rttr::type& eventPointerType, Subscriber subscriber) {
    // Adding a type again destroys its old Subscriber, along with the target of pointers Find
    // returned for it.
    Subscribers()[eventPointerType] = std::make_unique<Subscriber>(std::move(subscriber));
}

const EventWatchers::Subscriber* EventWatchers::Find(const rttr::type& eventPointerType) {
    auto it = Subscribers().find(eventPointerType);
    return it == Subscribers().end() ? nullptr : it->second.get();
}

std::string EventWatchers::EventNames(const rttr::type& type) {
    std::string names;
    for (const rttr::property& property : type.get_properties()) {
        if (Find(property.get_type()) == nullptr) continue;
        names += (names.empty() ? "" : ", ") + property.get_name().to_string();
    }
    return names.empty() ? "none" : names;
}

} // namespace platform
