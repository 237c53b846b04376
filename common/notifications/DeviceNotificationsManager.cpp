/*
 * Schedules notifications through the device's service: Initialize fills in and registers the
 * channel and then schedules the predefined notifications, while both scheduling overrides end in
 * Send, which turns a delay into an absolute time. The service is fetched at each use; without
 * one, requests are dropped but initialisation still completes.
 */
#include "common/notifications/DeviceNotificationsManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/LocalNotificationService.h"

#include <chrono>

using platform::LocalNotificationService;
using platform::Log;

namespace common {

void DeviceNotificationsManager::Initialize(CompleteCallback p_onComplete, FailedCallback /*p_onFailed*/) {
    _channel = platform::NotificationChannel{};
    _channel.id = channelId;
    _channel.name = channelName;
    _channel.description = channelDescription;
    _channel.importance = platform::NotificationImportance::HIGH;
    if (LocalNotificationService* service = LocalNotificationService::Current())
        service->RegisterChannel(_channel);
    else
        Log::Warning(
            "DeviceNotificationsManager: there is no local-notification service; nothing will be shown");
    // Must be set before AutoSchedule, whose requests come back through the overrides below and
    // would be ignored while the flag is false.
    _initialized = true;
    AutoSchedule();
    if (p_onComplete) p_onComplete();
}

void DeviceNotificationsManager::ScheduleNotification(int p_triggerIn, const std::string& p_title,
                                                      const std::string& p_message, int /*p_id*/) {
    // A repeat of 0 seconds stands for a single notification, in line with the base class, which
    // treats intervals of 0 or less as single.
    if (_initialized) Send(p_triggerIn, 0, p_title, p_message);
}

void DeviceNotificationsManager::ScheduleNotificationRepeating(int p_firstTriggerIn, int p_interval,
                                                               const std::string& p_title,
                                                               const std::string& p_message, int /*p_id*/) {
    if (_initialized) Send(p_firstTriggerIn, p_interval, p_title, p_message);
}

void DeviceNotificationsManager::Send(int p_triggerIn, int p_interval, const std::string& p_title,
                                      const std::string& p_message) {
    LocalNotificationService* service = LocalNotificationService::Current();
    if (service == nullptr) return;
    platform::LocalNotification notification;
    notification.channelId = channelId;
    notification.title = p_title;
    notification.text = p_message;
    // The delay is added to the current time in whole seconds: at 1000.7 seconds, a delay of 60
    // gives 1060, as the cast drops the fraction.
    notification.fireTime =
        std::chrono::duration_cast<std::chrono::seconds>(platform::Clock::UtcNow().time_since_epoch())
            .count() +
        p_triggerIn;
    notification.repeatSeconds = p_interval;
    service->SendNotification(notification);
}

} // namespace common
