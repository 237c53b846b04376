#pragma once
// The notifications extension of the application: a designer-made list of predefined
// notifications, and the scheduling of one notification, single or repeating.

#include "common/app/AppExtension.h"
#include "common/notifications/Notification.h"

#include <string>
#include <vector>

namespace common {

class AbstractNotificationsManager : public AppExtension {
public:
    std::vector<Notification> notifications;

    // Every notification of the list marked autoSchedule, in list order.
    void AutoSchedule();
    // Single when its interval is 0 or less, else repeating.
    void ScheduleNotification(const Notification& p_notification);
    // Every notification of the list with that name.
    void SchedulePredefinedNotification(const std::string& p_quintavelId);

    virtual void ScheduleNotification(int p_triggerIn, const std::string& p_title,
                                      const std::string& p_message, int p_id) = 0;
    virtual void ScheduleNotificationRepeating(int p_triggerIn, int p_interval, const std::string& p_title,
                                               const std::string& p_message, int p_id) = 0;

    RTTR_ENABLE(AppExtension)
};

} // namespace common
