#pragma once
// The device's local notifications: channels, notifications scheduled for a time (optionally
// repeating), cancelling them all, and the event of a notification that arrives while the game
// is in front. One service is installed at a time; without one nothing is scheduled.

#include "platform/core/Event.h"
#include "platform/services/LocalNotification.h"
#include "platform/services/NotificationChannel.h"

namespace platform {

class LocalNotificationService {
public:
    virtual ~LocalNotificationService();

    static LocalNotificationService* Current() { return current; }
    static void Install(LocalNotificationService* service) { current = service; }
    static void Uninstall(LocalNotificationService* service) {
        if (current == service) current = nullptr;
    }

    // A channel of the same id is replaced.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification (its id is ignored) and answers the id it was given.
    virtual int SendNotification(const LocalNotification& notification) = 0;
    // Every scheduled notification, and those already shown.
    virtual void CancelAllNotifications() = 0;

    Event<LocalNotification> onNotificationReceived;

private:
    static inline LocalNotificationService* current = nullptr;
};

} // namespace platform
