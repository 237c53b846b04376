/*
 * Registers the controller with RTTR under the names by which reflection finds its channel, its
 * constructor and its two scheduling methods.
 */
#include "game/NotificationsController.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The raw-pointer policy makes a reflected construction return a plain pointer, not RTTR's default
// shared pointer.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::NotificationsController;

    registration::class_<NotificationsController>("NotificationsController")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("defaultNotificationChannel", &NotificationsController::defaultNotificationChannel)
        .method("CreateNotification", &NotificationsController::CreateNotification)
        .method("SetupNotifications", &NotificationsController::SetupNotifications);
    platform::RegisterObjectReferences<NotificationsController>();
}
