/*
 * Tests the scheduling and delivery of local notifications against a clock that moves only when a
 * test advances it. Each test schedules through Send, moves the clock, then calls Step so that the
 * service can notice what is due. Results are read from the service's own lists, from the received
 * event, which the fixture copies into a vector, and from the log.
 */
#include "support/TestWorld.h"

#include "platform/core/Clock.h"
#include "platform/services/DesktopNotificationService.h"

#include <chrono>
#include <cstdlib>
#include <gmock/gmock.h>
#include <optional>
#include <string>

using namespace platform;
using namespace std::chrono_literals;

namespace {

class DesktopNotificationServiceTest : public test::TestWorld {
protected:
    // The clock is fixed before the service exists, so nothing in the service can see real time.
    // The channel is registered before any Send, because each notification names it by id.
    DesktopNotificationServiceTest() {
        Clock::SetFixed(Clock::TimePoint{} + 1'700'000'000s, 0s);
        service = GameObject::Create("Notifications")->AddComponent<DesktopNotificationService>();
        NotificationChannel channel;
        channel.id = "default_channel";
        service->RegisterChannel(channel);
        service->onNotificationReceived.Subscribe(
            [this](LocalNotification n) { received.push_back(n.title); });
    }
    // The fixed time is static state that outlives the fixture, so it is lifted here or later
    // tests in the same process would run on a stopped clock.
    ~DesktopNotificationServiceTest() override { Clock::SetFixed(std::nullopt, std::nullopt); }

    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
    }
    // Takes the delay in seconds from the current fixed time and stores it as an absolute time.
    // With every left at 0 the notification fires once; otherwise it comes back at that interval.
    int Send(const std::string& title, std::int64_t in, std::int64_t every = 0) {
        LocalNotification notification;
        notification.channelId = "default_channel";
        notification.title = title;
        notification.text = title + " text";
        notification.fireTime = Now() + in;
        notification.repeatSeconds = every;
        return service->SendNotification(notification);
    }

    DesktopNotificationService* service = nullptr;
    std::vector<std::string> received;
};

TEST_F(DesktopNotificationServiceTest, KeepsTheScheduleSoonestFirstAndCancelsItAll) {
    Send("late", 600);
    Send("soon", 60);
    ASSERT_EQ(service->ScheduledCount(), 2u);
    EXPECT_EQ(service->Scheduled()[0].title, "soon");
    EXPECT_EQ(service->Scheduled()[0].fireTime, Now() + 60);
    service->CancelAllNotifications();
    EXPECT_EQ(service->ScheduledCount(), 0u);
    // 1000 s is past both the 60 s and the 600 s entry, so either one would fire in the next step
    // if cancelling had left it behind.
    Clock::Advance(1000s);
    Step();
    EXPECT_TRUE(service->Delivered().empty()) << "a cancelled notification never fires";
}

TEST_F(DesktopNotificationServiceTest, DeliversWhenDueInFrontAsTheReceivedEventAndRepeats) {
    Send("once", 10);
    Send("hourly", 3600, 3600);
    Step();
    EXPECT_TRUE(received.empty());
    Clock::Advance(10s);
    Step();
    EXPECT_THAT(received, ::testing::ElementsAre("once"));
    // Three of its times pass unseen: delivered once, then due at its next time on the same beat.
    Clock::Advance(3h + 1800s);
    Step();
    EXPECT_THAT(received, ::testing::ElementsAre("once", "hourly"));
    ASSERT_EQ(service->ScheduledCount(), 1u);
    // Counted from the start, the clock now stands at 10 + 10800 + 1800 = 12610 s. The hourly
    // times 3600, 7200 and 10800 have passed, and the next one, 14400, is 1790 s away. Counting
    // the interval from the late delivery instead would give 3600.
    EXPECT_EQ(service->Scheduled()[0].fireTime, Now() + 1790);
}

// No notification daemon is reachable here (and none in CI): an unfocused delivery goes to the
// log and the game carries on.
TEST_F(DesktopNotificationServiceTest, WhileUnfocusedWithoutADesktopServiceItIsLogged) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The value is copied because the pointer from getenv may stop being valid once setenv changes
    // the variable. The pointer itself is later only compared with null, to tell an unset variable
    // from an empty one.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lootguard-test-bus", 1);
    world.SetApplicationFocus(false);
    Send("Captain!", 5);
    Clock::Advance(5s);
    Step();
    EXPECT_TRUE(received.empty()) << "the received event is for a game in front";
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::INFO, "desktop notifications are unavailable"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::INFO, "Captain! | Captain! text"));
    // An unfocused delivery raises no event but still counts as delivered. The checks are EXPECTs,
    // which do not leave the test on failure, so the environment is restored below either way.
    EXPECT_EQ(service->Delivered().size(), 1u);
    if (saved != nullptr)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace
