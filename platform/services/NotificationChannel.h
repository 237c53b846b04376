#pragma once
// A channel local notifications are sent on: what the player can switch on and off in the
// system's settings, with the importance the system gives its notifications.

#include <string>

namespace platform {

// The scale of the device's notification service.
enum class NotificationImportance { NONE = 0, MIN = 1, LOW = 2, DEFAULT = 3, HIGH = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::DEFAULT;
    // The further options of a channel; the game leaves them all off.
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
};

} // namespace platform
