// The schedule is readable from the console: Scheduled, Delivered, Channels.
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"
#include "platform/services/DesktopNotificationService.h"

#include <rttr/registration>

namespace {

// The event is declared in LocalNotificationService, so a plain pointer to it has that class in
// its type, even when named through the derived class. The cast turns it into a pointer to a
// member of DesktopNotificationService, the class it is registered under below. The language
// allows this conversion only while the base is not virtual and not ambiguous.
platform::Event<platform::LocalNotification> platform::DesktopNotificationService::*Received() {
    return static_cast<platform::Event<platform::LocalNotification> platform::DesktopNotificationService::*>(
        &platform::LocalNotificationService::onNotificationReceived);
}

} // namespace

// Runs during static initialisation, before main, so it must not rely on services or a world being
// there. The strings are the names reflection looks up: renaming a C++ member is harmless while
// its string stays, and a field or enumerator without a line here cannot be reached by name. The
// value types are registered so that the results of Scheduled, Delivered and Channels can be read
// field by field. RTTR_ENABLE names only Component as a base, so what comes from
// LocalNotificationService is registered on this class directly. The as_raw_ptr policy makes the
// constructor return a plain pointer, which RTTR does not own.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<NotificationImportance>("NotificationImportance")(
        value("NONE", NotificationImportance::NONE), value("MIN", NotificationImportance::MIN),
        value("LOW", NotificationImportance::LOW), value("DEFAULT", NotificationImportance::DEFAULT),
        value("HIGH", NotificationImportance::HIGH));

    registration::class_<NotificationChannel>("NotificationChannel")
        .constructor<>()
        .property("id", &NotificationChannel::id)
        .property("name", &NotificationChannel::name)
        .property("description", &NotificationChannel::description)
        .property("importance", &NotificationChannel::importance)
        .property("canBypassDnd", &NotificationChannel::canBypassDnd)
        .property("canShowBadge", &NotificationChannel::canShowBadge)
        .property("enableLights", &NotificationChannel::enableLights)
        .property("enableVibration", &NotificationChannel::enableVibration);

    registration::class_<LocalNotification>("LocalNotification")
        .constructor<>()
        .property("id", &LocalNotification::id)
        .property("channelId", &LocalNotification::channelId)
        .property("title", &LocalNotification::title)
        .property("text", &LocalNotification::text)
        .property("smallIcon", &LocalNotification::smallIcon)
        .property("largeIcon", &LocalNotification::largeIcon)
        .property("fireTime", &LocalNotification::fireTime)
        .property("repeatSeconds", &LocalNotification::repeatSeconds);

    registration::class_<DesktopNotificationService>("DesktopNotificationService")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &DesktopNotificationService::instance)
        .property("useDesktopNotifications", &DesktopNotificationService::useDesktopNotifications)
        .property("applicationName", &DesktopNotificationService::applicationName)
        .method("RegisterChannel", &DesktopNotificationService::RegisterChannel)
        .method("SendNotification", &DesktopNotificationService::SendNotification)
        .method("CancelAllNotifications", &DesktopNotificationService::CancelAllNotifications)
        .method("Scheduled", &DesktopNotificationService::Scheduled)
        .method("ScheduledCount", &DesktopNotificationService::ScheduledCount)
        .method("Channels", &DesktopNotificationService::Channels)
        .method("HasChannel", &DesktopNotificationService::HasChannel)
        .method("Delivered", &DesktopNotificationService::Delivered)
        .method("DeliverDue", &DesktopNotificationService::DeliverDue);
    RegisterEvent<DesktopNotificationService>("onNotificationReceived", Received());
    RegisterObjectReferences<DesktopNotificationService>();
}
