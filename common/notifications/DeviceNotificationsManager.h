/*
 * Declares a notifications manager that holds the channel's settings, the channel built from them
 * and the flag that lets scheduling through.
 */
#pragma once
// The notifications extension on the device's local-notification service
// (platform::LocalNotificationService). Requests before its initialisation are ignored.

#include "common/notifications/AbstractNotificationsManager.h"

#include "platform/services/NotificationChannel.h"

#include <string>

namespace common {

class DeviceNotificationsManager : public AbstractNotificationsManager {
public:
    DeviceNotificationsManager() {}

    // Set these before Initialize, which copies them into the channel. Send reads channelId again
    // for each notification, so it has to keep the value that was registered.
    std::string channelId = "quintavel_channel_id";
    std::string channelName = "Quintavel Channel";
    std::string channelDescription = "Quintavel notifications";

    void Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) override;

    using AbstractNotificationsManager::ScheduleNotification;
    // The using line above keeps the base's overload for a whole Notification visible; this
    // override would otherwise hide it from callers of this class.
    void ScheduleNotification(int p_triggerIn, const std::string& p_title, const std::string& p_message,
                              int p_id) override;
    void ScheduleNotificationRepeating(int p_firstTriggerIn, int p_interval, const std::string& p_title,
                                       const std::string& p_message, int p_id) override;

    bool IsInitialized() const { return _initialized; }
    // Holds default values until Initialize has filled it in.
    const platform::NotificationChannel& Channel() const { return _channel; }

    RTTR_ENABLE(AbstractNotificationsManager)

private:
    void Send(int p_triggerIn, int p_interval, const std::string& p_title, const std::string& p_message);

    bool _initialized = false;
    platform::NotificationChannel _channel;
};

} // namespace common
