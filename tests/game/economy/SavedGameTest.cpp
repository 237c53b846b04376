// The saved game's read side: every getter's default, values read back, and the saved time
// encoding across clocks and time zones.
#include "game/economy/EconomyWorld.h"

#include "game/Constants.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SavedTime.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;
using platform::Clock;
using platform::LogLevel;

namespace game::test {
namespace {

// Builds an instant from UTC calendar fields, midnight if no time is given. The date is not
// checked for validity.
Clock::TimePoint Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0) {
    const std::chrono::sys_days date = std::chrono::year_month_day{
        std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    return Clock::TimePoint(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

// A tick is 100 ns. Setting the top bit of a signed 64-bit number subtracts 2^63, so the epoch's
// 621355968000000000 becomes -8602016068854775808.
TEST(SavedTimeEncoding, TicksSinceYearOneUtcWithTheLocalMarkerBit) {
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01; the marker makes it negative.
    EXPECT_EQ(SavedTime::Encode(Utc(1970, 1, 1)), -8602016068854775808LL);
    // The last instant carries 1234567 ns, which is 12345.67 ticks. A part of a tick cannot
    // survive encoding, so the decoded value is compared with TicksOf(t) and not with the instant
    // itself.
    for (Clock::TimePoint t : {Utc(1970, 1, 1), Utc(2024, 2, 29, 23, 59, 59), Utc(1999, 12, 31, 12),
                               Utc(2200, 6, 1) + 1234567ns}) {
        const std::int64_t encoded = SavedTime::Encode(t);
        EXPECT_LT(encoded, 0);
        EXPECT_EQ(static_cast<std::uint64_t>(encoded) & SavedTime::UTC_MARKER, 0u); // bit 62 clear
        ASSERT_TRUE(SavedTime::DecodeTicks(encoded).has_value());
        EXPECT_EQ(*SavedTime::DecodeTicks(encoded), SavedTime::TicksOf(t));
        // Saves hold the number as decimal text, so the sign and every digit must come back
        // through ParseInt64.
        EXPECT_EQ(SavedTime::ParseInt64(SavedTime::ToText(encoded)), encoded);
    }
    // Ticks past the year 9999 are no instant.
    EXPECT_FALSE(
        SavedTime::DecodeTicks(static_cast<std::int64_t>(SavedTime::LOCAL_MARKER | SavedTime::TICKS_MASK)));
}

// The whole text must be the number: spaces, a plus sign, a fraction or trailing letters give no
// value, not a partial one. 9223372036854775808 is 2^63, one more than the type can hold.
TEST(SavedTimeEncoding, ParsesOnlyWholeDecimalIntegers) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"120", 120},
        {"-8602016068854775808", -8602016068854775808LL},
        {"0", 0},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {" 5", std::nullopt},
        {"+5", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1.5", std::nullopt}};
    for (auto [text, value] : cases)
        EXPECT_EQ(SavedTime::ParseInt64(text), value) << text;
}

// These tests use only the store, the clock and the static getters; they never build the managers.
class SavedGame : public EconomyWorld {};

// The zone moves by seven hours between save and load. Subtracting local wall clocks would be
// wrong by that much, so elapsed time has to come from the UTC instants; the zone matters only for
// the displayed time of day.
TEST_F(SavedGame, ElapsedTimeIsTrueTimeAcrossATimeZoneChange) {
    Clock::SetFixed(Utc(2024, 3, 10, 22, 15, 30), std::chrono::hours(2));
    Prefs().SetString(Constants::SAVE_TIME, SavedTime::ToText(SavedTime::Now()));
    EXPECT_EQ(SavedTime::LocalTimeOfDay(LoadGameManager::GetSavedTime()).hour, 0); // 00:15:30 at +2

    // The player flies to a zone 5 hours behind UTC; 50 seconds pass.
    Clock::SetFixed(Utc(2024, 3, 10, 22, 16, 20), -std::chrono::hours(5));
    // 22:16:20 minus 22:15:30, both in UTC.
    EXPECT_EQ(LoadGameManager::GetElapsedSecondsSinceSave(), 50);
    // The same saved instant now shows in the new zone: 22:15:30 less five hours is 17:15:30.
    const SavedTime::TimeOfDay savedThere = SavedTime::LocalTimeOfDay(LoadGameManager::GetSavedTime());
    EXPECT_EQ(savedThere.hour, 17);
    EXPECT_EQ(savedThere.minute, 15);
    EXPECT_EQ(savedThere.second, 30);

    // A boost with 120 seconds left continues with 70; reopened 200 seconds after the save, 0.
    EXPECT_EQ(SavedTime::RemainingAfterOffline(120, LoadGameManager::GetSavedTime()), 70);
    // Now 50 + 150 = 200 seconds after the save. 120 - 200 would be -80, and the result stops at
    // 0.
    Clock::Advance(150s);
    EXPECT_EQ(SavedTime::RemainingAfterOffline(120, LoadGameManager::GetSavedTime()), 0);
}

TEST_F(SavedGame, ASaveFromTheFutureOrNoSaveCountsAsNoTimeElapsed) {
    Clock::SetFixed(Utc(2024, 5, 1, 12), std::chrono::hours(0));
    // With nothing saved the getter answers the current time. The two calls can be compared for
    // equality only because the clock is fixed.
    EXPECT_EQ(LoadGameManager::GetSavedTime(), SavedTime::Now());
    EXPECT_EQ(LoadGameManager::GetElapsedSecondsSinceSave(), 0);

    // A save one hour ahead, as after the device clock was set back. Without the floor at zero,
    // the elapsed time would be -3600 and the 30 second boost below would grow to 3630.
    Prefs().SetString(Constants::SAVE_TIME, SavedTime::ToText(SavedTime::Encode(Utc(2024, 5, 1, 13))));
    EXPECT_EQ(LoadGameManager::GetElapsedSecondsSinceSave(), 0);
    EXPECT_EQ(SavedTime::RemainingAfterOffline(30, LoadGameManager::GetSavedTime()), 30);

    // 0.9 seconds is no whole second yet.
    Prefs().SetString(Constants::SAVE_TIME,
                      SavedTime::ToText(SavedTime::Encode(Utc(2024, 5, 1, 12) - 900ms)));
    EXPECT_EQ(LoadGameManager::GetElapsedSecondsSinceSave(), 0);
}

// A bad save time reads as now, so no offline time is counted, and "12s" reads as 0 rather than
// 12. Each warning names the key and quotes the text, so the damaged entry can be found.
TEST_F(SavedGame, UnreadableTimeTextsAreReportedAndReadAsTheirDefault) {
    Clock::SetFixed(Utc(2024, 5, 1, 12), std::chrono::hours(0));
    Prefs().SetString(Constants::SAVE_TIME, "yesterday");
    Prefs().SetString(Constants::DOUBLE_GOLD_REMAINING_SECS, "12s");
    EXPECT_EQ(LoadGameManager::GetSavedTime(), SavedTime::Now());
    EXPECT_EQ(LoadGameManager::GetDoubleGoldRemainingTime(), 0);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "key \"application_end_time\" holds \"yesterday\""));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "key \"double_gold_remaining_secs\" holds \"12s\""));
}

// The fixture's fresh directory guarantees the empty store. Every stored value differs from its
// row's default, so a getter that ignored its key would fail the second pass.
TEST_F(SavedGame, EveryGetterHasItsDefaultOnAnEmptyStoreAndReadsItsKey) {
    using G = LoadGameManager;
    struct Case {
        const char* key;
        // Wraps getters with different return types, and those that need an id or a name, in one
        // signature.
        std::function<std::int64_t()> get;
        std::int64_t missing;
        std::int64_t stored;
        // 3000000000 does not fit a 32-bit int, so the cast for SetInt below would lose it; the
        // remaining seconds are therefore stored as text.
        const char* text = nullptr; // stored as decimal text rather than as an integer
    };
    const Case cases[] = {
        {"premium_currency", G::GetSavedPremiumCurrency, 0, 9},
        {"soft_currency", G::GetSavedSoftCurrency, 0, 8},
        {"gold_currency", G::GetSavedGoldCurrency, 0, 7},
        {"turret_card_count_4", [] { return G::GetSavedCardCount(4); }, 0, 6},
        {"turret_card_level_4", [] { return G::GetSavedCardLevel(4); }, 1, 5},
        {"world_level", G::GetSavedLevel, 0, 2},
        {"level_stage", G::GetSavedStage, 0, 11},
        {"buy_turret_cost", G::GetSavedBuyTurretCost, 2, 40},
        {"buy_turret_merge_level", G::GetSavedBuyTurretMergeLevel, 1, 3},
        {"double_damage_remaining_secs", G::GetDoubleDamageRemainingTime, 0, 3000000000LL, "3000000000"},
        {"double_damage_ad_reward_progress", G::GetDoubleDamageAdRewardProgress, 0, 2},
        {"double_gold_remaining_secs", G::GetDoubleGoldRemainingTime, 0, 120, "120"},
        {"double_gold_ad_reward_progress", G::GetDoubleGoldAdRewardProgress, 0, 4},
        {"locked_node_12", [] { return G::GetSavedNodeLockState(12); }, 1, 0},
        {"turret_id_at_node_12", [] { return G::GetSavedTurretId(12); }, -1, 4},
        {"turret_merge_level_at_node_12", [] { return G::GetSavedTurretMergeLevel(12); }, -1, 3},
        {"shop_item_ad_cooldown_Uncommon Chest", [] { return G::GetShopItemAdCooldown("Uncommon Chest"); }, 0,
         59},
        {"tutorial_step", G::GetSavedTutorialStep, 0, 7},
    };
    // Must run before anything is written, or the defaults would not show.
    for (const Case& c : cases)
        EXPECT_EQ(c.get(), c.missing) << c.key;
    EXPECT_EQ(G::GetSavedSelectedTurrets(), "1");
    // All keys are written before any is read back, so keys that overwrite each other would show
    // up as well.
    for (const Case& c : cases) {
        if (c.text != nullptr)
            Prefs().SetString(c.key, c.text);
        else
            Prefs().SetInt(c.key, static_cast<int>(c.stored));
    }
    Prefs().SetString(Constants::SELECTED_TURRETS, "1;4;");
    for (const Case& c : cases)
        EXPECT_EQ(c.get(), c.stored) << c.key;
    EXPECT_EQ(G::GetSavedSelectedTurrets(), "1;4;");
    // Reading the cooldown in the loop above also logged the item's name with the value it found.
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "loading : Uncommon Chest | 59"));
}

} // namespace
} // namespace game::test
