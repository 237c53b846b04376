#pragma once
// Makes an Event<Args...> field of a class reachable by its name, from a class's registration:
//
//   RegisterEvent<Spawner>("onStageFinished", &Spawner::onStageFinished);
//
// after the class itself has been registered. The field then reads (content, console get) as its
// number of subscribers, and the console's watch command can subscribe a listener that logs every
// raise with its arguments as JSON. Object arguments are written as their instance id (null for
// none), the id the console follows with @ID; other arguments as JsonValue writes them.

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/reflect/EventWatchers.h"
#include "platform/reflect/JsonValue.h"

#include <rttr/registration>
#include <type_traits>

namespace platform {

namespace detail {

template <typename T> nlohmann::json EventArgumentToJson(const T& value) {
    using Bare = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<T>>>;
    if constexpr (std::is_pointer_v<std::remove_cvref_t<T>> && std::is_base_of_v<Object, Bare>) {
        if (value == nullptr) return nullptr;
        return static_cast<const Object*>(value)->GetInstanceId();
    } else {
        auto written = JsonValue::Write(rttr::variant(value));
        if (written) return std::move(written).Value();
        return JsonValue::TypeName(rttr::type::get<T>());
    }
}

template <typename E> E* EventFromVariant(const rttr::variant& value) {
    if (value.get_type() == rttr::type::get<E*>()) return value.get_value<E*>();
    if (value.get_type() == rttr::type::get<const E*>()) return const_cast<E*>(value.get_value<const E*>());
    return nullptr;
}

template <typename... Args> void RegisterEventType() {
    using E = Event<Args...>;
    auto count = [](const rttr::variant& value) -> nlohmann::json {
        const E* event = EventFromVariant<E>(value);
        return event == nullptr ? nlohmann::json(nullptr) : nlohmann::json(event->ListenerCount());
    };
    auto refuse = [](const nlohmann::json&, const rttr::type&, JsonReadContext*,
                     const std::string& fieldPath) -> Result<rttr::variant> {
        return MakeError(fieldPath + ": an event cannot be set; it reads as its number of subscribers");
    };
    auto subscribe = [](const rttr::variant& value, EventWatchers::Listener listener) {
        E* event = EventFromVariant<E>(value);
        if (event == nullptr) return;
        event->Subscribe([listener = std::move(listener)](Args... args) {
            listener(nlohmann::json::array({EventArgumentToJson(args)...}));
        });
    };
    for (const rttr::type& type : {rttr::type::get<E*>(), rttr::type::get<const E*>()}) {
        JsonValue::RegisterConverter(type, refuse, count);
        EventWatchers::Add(type, subscribe);
    }
}

} // namespace detail

template <typename C, typename... Args> void RegisterEvent(const char* name, Event<Args...> C::*member) {
    // The class keeps the name its own registration gave it.
    rttr::registration::class_<C>(rttr::type::get<C>().get_name())
        .property_readonly(name, member)(rttr::policy::prop::bind_as_ptr);
    detail::RegisterEventType<Args...>();
}

} // namespace platform
