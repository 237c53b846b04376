/*
 * Attaches a logging listener to an event that a text path names on a live component. Start parses
 * the path, has Owner resolve the component, then looks up the last segment as a reflected
 * property whose type EventWatchers can subscribe to. A failure in any of these steps returns
 * before a listener is added. On success the answer carries the path and the event's subscribers.
 */
#include "platform/automation/EventWatch.h"

#include "platform/automation/AutomationPath.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/EventWatchers.h"
#include "platform/reflect/JsonValue.h"

#include <rttr/type>

namespace platform {

namespace {

// The component the path names, and how many members its head used.
Result<Component*> Owner(World& world, const AutomationPath& path, std::size_t& used) {
    const auto& members = path.Members();
    std::string className = path.HeadClass();
    // Tells Start where the event name sits: 0 for "Spawner.onStageFinished", whose head is the
    // class, and 1 for "@12.Spawner.onStageFinished", whose first member is the class.
    used = 0;
    GameObject* object = nullptr;
    if (path.StartsWithObjectId()) {
        object = world.FindByInstanceId(path.ObjectId());
        if (object == nullptr) return MakeError("no object with id " + std::to_string(path.ObjectId()));
        if (members.empty() || members[0].isIndex) return MakeError("name a component class after @ID");
        className = members[0].name;
        used = 1;
    }
    const rttr::type type = rttr::type::get_by_name(className);
    if (!type.is_valid() || !type.is_derived_from(rttr::type::get<Component>()))
        return MakeError(Quoted(className) + " is no component class");
    Component* owner = object != nullptr ? object->GetComponent(type) : world.FindObjectOfType(type, true);
    if (owner == nullptr)
        return MakeError(object != nullptr
                             ? "object " + std::to_string(path.ObjectId()) + " has no " + className
                             : "no live " + className + " in the scene");
    return owner;
}

} // namespace

Result<nlohmann::json> EventWatch::Start(World& world, const std::string& text) {
    auto parsed = AutomationPath::Parse(text);
    if (!parsed) return MakeError(parsed.ErrorText());
    const AutomationPath& path = parsed.Value();
    std::size_t used = 0;
    auto owner = Owner(world, path, used);
    if (!owner) return MakeError(owner.ErrorText());
    const rttr::instance instance(owner.Value());
    // The dynamic type, so a path that names a base class still reaches events registered on the
    // derived one.
    const rttr::type type = instance.get_derived_type();
    const std::string className = type.get_name().to_string();
    const auto& members = path.Members();
    // Exactly one name may follow the class: with used at 1, two members pass, while a third one
    // or a list index is refused.
    if (members.size() != used + 1 || members[used].isIndex)
        return MakeError("name one event of " + className + " (events: " + EventWatchers::EventNames(type) +
                         ")");
    const std::string& name = members[used].name;
    const rttr::property property = type.get_property(name);
    const EventWatchers::Subscriber* subscribe =
        property.is_valid() ? EventWatchers::Find(property.get_type()) : nullptr;
    if (subscribe == nullptr)
        return MakeError(className + "." + name + " is no event (events: " + EventWatchers::EventNames(type) +
                         ")");
    const rttr::variant event = property.get_value(instance);
    (*subscribe)(event, [text](const nlohmann::json& arguments) {
        // The listener outlives this call, so it holds its own copy of text.
        Log::Info("watch {}: {}", text, arguments.dump());
    });
    // Read again after subscribing, so that the new listener is counted.
    auto subscribers = JsonValue::Write(property.get_value(instance));
    if (!subscribers) return MakeError(subscribers.ErrorText());
    return nlohmann::json{{"path", text}, {"subscribers", std::move(subscribers).Value()}};
}

} // namespace platform
