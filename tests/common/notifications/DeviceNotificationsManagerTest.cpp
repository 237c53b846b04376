/*
 * Checks that predefined device notifications reach the desktop notification service with the
 * right title, channel, fire time and repeat interval. The fixture pins the clock and puts the
 * service and the manager on one game object, so a test drives the manager and reads the result
 * back from the service. Initialize has to come first: a schedule request made before it leaves
 * the service empty.
 */
#include "support/TestWorld.h"

#include "common/notifications/DeviceNotificationsManager.h"

#include "platform/core/Clock.h"
#include "platform/services/DesktopNotificationService.h"

#include <chrono>
#include <gmock/gmock.h>

using namespace platform;
using namespace std::chrono_literals;
using common::DeviceNotificationsManager;
using common::Notification;

namespace {

class DeviceNotificationsManagerTest : public test::TestWorld {
protected:
    DeviceNotificationsManagerTest() {
        // A pinned clock keeps Now() constant, so a fire time can be compared exactly: the daily
        // entry is due at 1'700'000'000 + 3600 = 1'700'003'600.
        Clock::SetFixed(Clock::TimePoint{} + 1'700'000'000s, 0s);
        GameObject* holder = GameObject::Create("Notifications");
        service = holder->AddComponent<DesktopNotificationService>();
        manager = holder->AddComponent<DeviceNotificationsManager>();
        // Only "daily" has its flag set, and it is the one Initialize schedules by itself. Two
        // entries share the name "hourly", so one request for it must schedule both.
        manager->notifications = {
            Notification("daily", true, 3600, 0, "Ahoy", "Come back", 1),
            Notification("hourly", false, 60, 3600, "Tick", "Every hour", 2),
            Notification("hourly", false, 120, 0, "Tock", "Once", 3),
        };
    }
    // The fixed time is static state and would otherwise leak into later tests.
    ~DeviceNotificationsManagerTest() override { Clock::SetFixed(std::nullopt, std::nullopt); }

    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
    }

    DesktopNotificationService* service = nullptr;
    DeviceNotificationsManager* manager = nullptr;
};

TEST_F(DeviceNotificationsManagerTest, IgnoresRequestsUntilInitialisedThenAutoSchedules) {
    manager->SchedulePredefinedNotification("hourly");
    EXPECT_EQ(service->ScheduledCount(), 0u);

    bool completed = false;
    manager->Initialize([&] { completed = true; }, nullptr);
    EXPECT_TRUE(completed);
    ASSERT_TRUE(service->HasChannel("quintavel_channel_id"));
    EXPECT_EQ(service->Channels()[0].importance, NotificationImportance::HIGH);
    ASSERT_EQ(service->ScheduledCount(), 1u);
    const LocalNotification daily = service->Scheduled()[0];
    EXPECT_EQ(daily.title, "Ahoy");
    EXPECT_EQ(daily.channelId, "quintavel_channel_id");
    EXPECT_EQ(daily.fireTime, Now() + 3600);
    EXPECT_EQ(daily.repeatSeconds, 0);
}

TEST_F(DeviceNotificationsManagerTest, APredefinedNotificationRepeatsWhenItHasAnInterval) {
    manager->Initialize(nullptr, nullptr);
    // Initialize has already scheduled the daily entry; without this the count below would be 3.
    service->CancelAllNotifications();
    manager->SchedulePredefinedNotification("hourly");
    const auto scheduled = service->Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].title, "Tick");
    EXPECT_EQ(scheduled[0].repeatSeconds, 3600);
    EXPECT_EQ(scheduled[1].title, "Tock");
    EXPECT_EQ(scheduled[1].repeatSeconds, 0);
}

} // namespace
