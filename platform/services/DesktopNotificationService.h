#pragma once
// The desktop's local notifications. It keeps the schedule itself (the console reads it) and,
// once a notification's time has come, delivers it: while the game is in front as the received
// event, as a phone does; while the game runs unfocused on the desktop through the freedesktop
// notification service, or in the log when the desktop has none. A repeating notification is
// delivered once however many of its intervals passed unseen, then waits for its next time.
//
// Put it on an object that lives as long as the notifications extension: it installs itself as
// the current LocalNotificationService while it exists.

#include "platform/core/Component.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalNotificationService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class DesktopNotificationService : public Component, public LocalNotificationService {
public:
    DesktopNotificationService() {}
    static inline DesktopNotificationService* instance = nullptr;

    bool useDesktopNotifications = true; // false: unfocused deliveries only go to the log
    std::string applicationName = "Loot Guard";

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification) override;
    void CancelAllNotifications() override;

    // The schedule, soonest first.
    std::vector<LocalNotification> Scheduled() const;
    std::size_t ScheduledCount() const { return schedule.size(); }
    const std::vector<NotificationChannel>& Channels() const { return channels; }
    bool HasChannel(const std::string& id) const;
    // Every notification delivered so far (in front, on the desktop or to the log), oldest first.
    const std::vector<LocalNotification>& Delivered() const { return delivered; }

    // Delivers what has come due by now (the frame does it; the console and tests may too).
    void DeliverDue();

    RTTR_ENABLE(Component)

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Deliver(const LocalNotification& notification);

    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> schedule;
    std::vector<LocalNotification> delivered;
    int lastId = 0;
    DesktopNotifier desktop;
    bool reportedUnavailable = false;
};

} // namespace platform
