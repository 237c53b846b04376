/*
 * Picks records from the predefined list and passes each one, field by field, to the single or
 * repeating scheduling that a derived class implements, with the interval making the choice.
 */
#include "common/notifications/AbstractNotificationsManager.h"

namespace common {

void AbstractNotificationsManager::AutoSchedule() {
    for (const Notification& notification : notifications)
        if (notification.autoSchedule) ScheduleNotification(notification);
}

void AbstractNotificationsManager::ScheduleNotification(const Notification& p_notification) {
    if (p_notification.interval <= 0)
        ScheduleNotification(p_notification.triggerIn, p_notification.title, p_notification.message,
                             p_notification.id);
    else
        ScheduleNotificationRepeating(p_notification.triggerIn, p_notification.interval, p_notification.title,
                                      p_notification.message, p_notification.id);
}

void AbstractNotificationsManager::SchedulePredefinedNotification(const std::string& p_quintavelId) {
    // The loop goes on after a match because several records may share a name; an unknown name
    // schedules nothing.
    for (const Notification& notification : notifications)
        if (notification.quintavelId == p_quintavelId) ScheduleNotification(notification);
}

} // namespace common
