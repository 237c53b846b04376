// The reminders for the absent player: scheduled from the shop's cooldowns when the game loses
// focus (the saved ones when the scene has no shop), all cancelled when it comes back.
#include "support/BattleWorld.h"

#include "game/NotificationsController.h"
#include "game/economy/SavedTime.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopScreenManager.h"

#include "platform/core/Clock.h"
#include "platform/services/DesktopNotificationService.h"

#include <chrono>
#include <gmock/gmock.h>

namespace game::test {
namespace {

using namespace std::chrono_literals;
using platform::Clock;

// One scheduled reminder as the tests compare it, with the fire time turned into seconds from now.
struct Expected {
    std::string title;
    std::string text;
    std::int64_t after;
};

class NotificationsControllerTest : public BattleWorld {
protected:
    // The clock stands still until a test advances it, so delays come out as exact seconds. The
    // service is created before any scene is loaded and must survive LoadBattle, hence
    // DontDestroyOnLoad; desktop notifications are off so a test run shows nothing on screen.
    NotificationsControllerTest() {
        Clock::SetFixed(Clock::TimePoint{} + 1'700'000'000s, 0s);
        service = platform::GameObject::Create("Notifications")
                      ->AddComponent<platform::DesktopNotificationService>();
        service->GetGameObject()->DontDestroyOnLoad();
        service->useDesktopNotifications = false;
    }
    // The clock is shared by the whole program; a fixed time left behind would reach the next
    // test.
    ~NotificationsControllerTest() override { Clock::SetFixed(std::nullopt, std::nullopt); }

    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
    }
    // Zero writes no key at all instead of a stored zero, so callers clear the preferences first
    // when an older value must not remain.
    void SaveCooldowns(int chest, int gems) {
        auto& prefs = platform::PlayerPrefs::Get();
        if (chest > 0) prefs.SetInt("shop_item_ad_cooldown_Uncommon Chest", chest);
        if (gems > 0) prefs.SetInt("shop_item_ad_cooldown_premium_0", gems);
        ASSERT_TRUE(prefs.Save().Ok());
    }
    // The live cooldowns of the shop's two free items.
    void CoolDown(int chest, int gems) {
        ASSERT_NE(ShopScreenManager::instance, nullptr);
        // The extra half second makes the live value a fraction, as it is in play. A cooldown of
        // 1000.5 must still give a reminder after 1000 seconds, and 0.5 must count as ready.
        ShopScreenManager::instance->FindAdItem("Uncommon Chest")->adCooldown =
            static_cast<float>(chest) + 0.5f;
        ShopScreenManager::instance->FindAdItem("premium_0")->adCooldown = static_cast<float>(gems) + 0.5f;
    }
    // Fire times are measured against the current clock, so call this before advancing it. The
    // channel and icons are checked here for each entry, which keeps them out of the expected
    // values.
    std::vector<Expected> Schedule() const {
        std::vector<Expected> out;
        for (const auto& n : service->Scheduled()) {
            EXPECT_EQ(n.channelId, "default_channel");
            EXPECT_EQ(n.smallIcon, "small_icon");
            EXPECT_EQ(n.largeIcon, "large_icon");
            out.push_back({n.title, n.text, n.fireTime - Now()});
        }
        return out;
    }

    platform::DesktopNotificationService* service = nullptr;
};

// Lets the test framework compare whole schedules, and the printer below makes a mismatch
// readable.
bool operator==(const Expected& a, const Expected& b) {
    return a.title == b.title && a.text == b.text && a.after == b.after;
}
void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.title << " / " << e.text << " after " << e.after;
}

// Four hours are 4 * 3600 = 14400 seconds, the delay expected when the chest is already free.
const Expected CHEST_IN_4_HOURS{"Free chest!", "Your free chest is ready to be opened!", 14400};
// The fixed reminders after 1, 3, 5 and 7 days, at 86400 seconds a day. They are expected whatever
// the cooldowns are.
const std::vector<Expected> WEEK = {
    {"Captain!", "Rewards are ready to be claimed!", 86400},
    {"Captain!", "They are taking our loot, help us!", 259200},
    {"Captain!", "Our towers need to be checked!", 432000},
    {"Our loot!", "Captain help us! They are taking everything!", 604800},
};

// Adds the weekly reminders and sorts by delay, since schedules are compared in order. Gems at 500
// and a chest at 1000 come out before the first weekly one at 86400; equal delays keep their given
// order.
std::vector<Expected> With(std::vector<Expected> first) {
    first.insert(first.end(), WEEK.begin(), WEEK.end());
    std::stable_sort(first.begin(), first.end(),
                     [](const Expected& a, const Expected& b) { return a.after < b.after; });
    return first;
}

TEST_F(NotificationsControllerTest, LosingFocusSchedulesFromTheShopsCooldowns) {
    struct Case {
        int chest, gems;
        std::vector<Expected> expected;
    };
    // The two items differ at zero: a ready chest still gets its four-hour reminder, while ready
    // gems get none.
    const std::vector<Case> cases = {
        {0, 0, With({CHEST_IN_4_HOURS})},
        {1000, 500,
         With({{"Free gems!", "Your free gems are ready to be claimed!", 500},
               {"Free chest!", "Your free chest is ready to be opened!", 1000}})},
        {0, 500, With({{"Free gems!", "Your free gems are ready to be claimed!", 500}})},
        {700, 0, With({{"Free chest!", "Your free chest is ready to be opened!", 700}})},
    };
    LoadBattle();
    EXPECT_TRUE(service->HasChannel("default_channel"));
    for (const Case& c : cases) {
        // The last save says otherwise: the live cooldowns are the ones that count.
        platform::PlayerPrefs::Get().DeleteAll();
        SaveCooldowns(3333, 4444);
        CoolDown(c.chest, c.gems);
        world.SetApplicationFocus(false);
        EXPECT_EQ(Schedule(), c.expected) << "chest " << c.chest << ", gems " << c.gems;
        // Coming back empties the schedule, so the next case starts clean.
        world.SetApplicationFocus(true);
        EXPECT_EQ(service->ScheduledCount(), 0u);
    }
    // Without a shop in the scene, the saved cooldowns after the time since that save.
    platform::DestroyImmediate(ShopScreenManager::instance->GetGameObject());
    ASSERT_EQ(ShopScreenManager::instance, nullptr);
    platform::PlayerPrefs::Get().DeleteAll();
    platform::PlayerPrefs::Get().SetString("application_end_time", std::to_string(SavedTime::Now()));
    // With 1000 seconds saved and 300 gone by, 700 remain. No gems key is written, and no gems
    // reminder is expected.
    SaveCooldowns(1000, 0);
    Clock::Advance(300s);
    world.SetApplicationFocus(false);
    EXPECT_EQ(Schedule(), With({{"Free chest!", "Your free chest is ready to be opened!", 700}}));
}

TEST_F(NotificationsControllerTest, ComingBackBeforeAnyFiresLeavesNothingToFire) {
    LoadBattle();
    world.SetApplicationFocus(false);
    // One chest reminder and the four weekly ones.
    ASSERT_EQ(service->ScheduledCount(), 5u);
    // One hour is short of the earliest reminder at four, so nothing is due before the player
    // returns.
    Clock::Advance(3600s);
    Step();
    world.SetApplicationFocus(true);
    // Eight days lie beyond the last reminder at seven, so one that was not cancelled would have
    // been delivered.
    Clock::Advance(8 * 24h);
    Step();
    EXPECT_TRUE(service->Delivered().empty());

    // Left for good: the first reminder reaches the player while the game sits in the background.
    world.SetApplicationFocus(false);
    // Exactly the chest's delay; the next reminder is due only after a day, so one delivery is
    // expected.
    Clock::Advance(4h);
    Step();
    ASSERT_EQ(service->Delivered().size(), 1u);
    EXPECT_EQ(service->Delivered()[0].title, "Free chest!");
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::INFO,
                                      "Free chest! | Your free chest is ready to be opened!"));
}

TEST_F(NotificationsControllerTest, ANotificationReceivedInFrontIsLogged) {
    LoadBattle();
    platform::LocalNotification n;
    n.channelId = "default_channel";
    n.title = "Ahoy";
    n.text = "Back aboard";
    // Due at once, so the next Step delivers it.
    n.fireTime = Now();
    const int id = service->SendNotification(n);
    Step();
    EXPECT_TRUE(log.Contains(platform::LogLevel::INFO,
                             std::to_string(id) + " | Ahoy | Back aboard | default_channel"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::INFO, "RECIEVED!"));
}

} // namespace
} // namespace game::test
