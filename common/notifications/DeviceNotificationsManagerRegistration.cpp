// The notifications extension, its base and the predefined notification record.
#include "common/notifications/DeviceNotificationsManager.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// ScheduleNotification is overloaded in the base, so its bare address would be ambiguous; the
// casts to One and Single each select one overload. Both are registered under the same name and
// differ by their parameter types, while ScheduleNotificationRepeating has one form and needs no
// cast. The scheduling methods are virtual, so calling them through the base's registration
// reaches the derived override. The private _initialized and _channel are exposed read-only
// through their getters, which leaves Initialize as the place that sets them. With as_raw_ptr a
// manager is created as a plain pointer, which the receiver has to own.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace common;

    registration::class_<Notification>("Notification")
        .constructor<>()
        .constructor<std::string, bool, int, int, std::string, std::string, int>()
        .property("quintavelId", &Notification::quintavelId)
        .property("autoSchedule", &Notification::autoSchedule)
        .property("id", &Notification::id)
        .property("title", &Notification::title)
        .property("message", &Notification::message)
        .property("triggerIn", &Notification::triggerIn)
        .property("interval", &Notification::interval);

    using Single = void (AbstractNotificationsManager::*)(int, const std::string&, const std::string&, int);
    using One = void (AbstractNotificationsManager::*)(const Notification&);
    registration::class_<AbstractNotificationsManager>("AbstractNotificationsManager")
        .property("notifications", &AbstractNotificationsManager::notifications)
        .method("AutoSchedule", &AbstractNotificationsManager::AutoSchedule)
        .method("ScheduleNotification", static_cast<One>(&AbstractNotificationsManager::ScheduleNotification))
        .method("ScheduleNotification",
                static_cast<Single>(&AbstractNotificationsManager::ScheduleNotification))
        .method("ScheduleNotificationRepeating", &AbstractNotificationsManager::ScheduleNotificationRepeating)
        .method("SchedulePredefinedNotification",
                &AbstractNotificationsManager::SchedulePredefinedNotification);

    registration::class_<DeviceNotificationsManager>("DeviceNotificationsManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("channelId", &DeviceNotificationsManager::channelId)
        .property("channelName", &DeviceNotificationsManager::channelName)
        .property("channelDescription", &DeviceNotificationsManager::channelDescription)
        .property_readonly("_initialized", &DeviceNotificationsManager::IsInitialized)
        .property_readonly("_channel", &DeviceNotificationsManager::Channel)
        .method("Initialize", &DeviceNotificationsManager::Initialize);
    platform::RegisterObjectReferences<DeviceNotificationsManager>();
}
