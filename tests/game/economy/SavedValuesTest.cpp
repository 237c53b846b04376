// Saved values that a game played by its rules never writes, as an older or modified game might:
// each is read into the range the game works with, with a warning naming its key, and a battle
// loads from them without overflowing or looping once per unit of a stored number.
#include "support/BoardWorld.h"

#include "game/Constants.h"
#include "game/economy/LoadGameManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

namespace game::test {
namespace {

using LGM = LoadGameManager;

struct OddValue {
    std::string key;
    std::int64_t stored; // an int, or for the boost timers the decimal text of it
    std::function<std::int64_t()> read;
    std::int64_t expected;
};

class SavedValues : public BoardWorld {
protected:
    static platform::PreferenceStore& Prefs() { return platform::PlayerPrefs::Get(); }
};

TEST_F(SavedValues, AreReadIntoTheirRangeWithAWarningNamingTheKey) {
    const std::vector<OddValue> cases = {
        {"gold_currency", INT_MIN, [] { return LGM::GetSavedGoldCurrency(); }, 0},
        {"premium_currency", INT_MAX, [] { return LGM::GetSavedPremiumCurrency(); }, LGM::MAX_BALANCE},
        {"soft_currency", -7, [] { return LGM::GetSavedSoftCurrency(); }, 0},
        {"turret_card_count_3", INT_MIN, [] { return LGM::GetSavedCardCount(3); }, 0},
        {"turret_card_level_3", INT_MAX, [] { return LGM::GetSavedCardLevel(3); }, LGM::MAX_CARD_LEVEL},
        {"turret_card_level_4", -1, [] { return LGM::GetSavedCardLevel(4); }, 0},
        {"world_level", -5, [] { return LGM::GetSavedLevel(); }, 0},
        {"level_stage", INT_MAX, [] { return LGM::GetSavedStage(); }, LGM::MAX_STAGE_INDEX},
        {"buy_turret_cost", INT_MIN, [] { return LGM::GetSavedBuyTurretCost(); }, 0},
        {"buy_turret_merge_level", 2'000'000'000, [] { return LGM::GetSavedBuyTurretMergeLevel(); },
         LGM::MAX_MERGE_LEVEL},
        {"double_damage_ad_reward_progress", INT_MAX, [] { return LGM::GetDoubleDamageAdRewardProgress(); },
         LGM::MAX_AD_REWARD_PROGRESS},
        {"double_gold_ad_reward_progress", INT_MIN, [] { return LGM::GetDoubleGoldAdRewardProgress(); }, 0},
        {"locked_node_4", 7, [] { return LGM::GetSavedNodeLockState(4); }, 1},
        {"turret_id_at_node_4", INT_MIN, [] { return LGM::GetSavedTurretId(4); }, -1},
        {"turret_merge_level_at_node_4", 2'000'000'000, [] { return LGM::GetSavedTurretMergeLevel(4); },
         LGM::MAX_MERGE_LEVEL},
        {"turret_merge_level_at_node_5", 0, [] { return LGM::GetSavedTurretMergeLevel(5); }, 1},
        {"shop_item_ad_cooldown_Free Chest", INT_MIN, [] { return LGM::GetShopItemAdCooldown("Free Chest"); },
         0},
        {"tutorial_step", 99, [] { return LGM::GetSavedTutorialStep(); }, LGM::MAX_TUTORIAL_STEP},
        {"double_damage_remaining_secs", INT64_MIN, [] { return LGM::GetDoubleDamageRemainingTime(); }, 0},
        {"double_gold_remaining_secs", INT64_MAX, [] { return LGM::GetDoubleGoldRemainingTime(); },
         LGM::MAX_BOOST_SECONDS},
    };
    for (const OddValue& odd : cases) {
        SCOPED_TRACE(odd.key);
        Prefs().DeleteAll();
        if (odd.key.ends_with("_remaining_secs"))
            Prefs().SetString(odd.key, std::to_string(odd.stored));
        else
            Prefs().SetInt(odd.key, static_cast<int>(odd.stored));
        const platform::LogCapture lines;
        EXPECT_EQ(odd.read(), odd.expected);
        EXPECT_TRUE(lines.ContainsSubstring(platform::LogLevel::WARNING, "key \"" + odd.key + "\" holds"));
    }
    // Values in range, and the markers of an empty slot, read as stored and say nothing.
    Prefs().DeleteAll();
    Prefs().SetInt("gold_currency", 37);
    Prefs().SetInt("turret_merge_level_at_node_4", -1);
    Prefs().SetInt("turret_id_at_node_4", -1);
    const platform::LogCapture lines;
    EXPECT_EQ(LGM::GetSavedGoldCurrency(), 37);
    EXPECT_EQ(LGM::GetSavedTurretMergeLevel(4), -1);
    EXPECT_EQ(LGM::GetSavedTurretId(4), -1);
    EXPECT_EQ(lines.Count(platform::LogLevel::WARNING), 0u);
}

// Before, the turret below was raised one merge at a time, two billion times, and the sums below
// overflowed (the sanitizers of the test build stop at the first).
TEST_F(SavedValues, ABattleLoadsFromExtremeValuesAndPlaysOn) {
    Prefs().SetInt(Constants::SAVE_GOLD_CURRENCY, INT_MIN);
    Prefs().SetInt(Constants::SAVE_SOFT_CURRENCY, INT_MAX);
    Prefs().SetInt(Constants::LEVEL_STAGE_COUNT, INT_MAX);
    Prefs().SetInt(Constants::BUY_TURRET_COST, INT_MAX);
    Prefs().SetInt(Constants::BUY_TURRET_MERGE_LEVEL, INT_MAX);
    Prefs().SetInt("turret_card_level_1", INT_MAX);
    Prefs().SetInt("turret_card_count_1", INT_MAX);
    Prefs().SetInt("locked_node_0", 0);
    Prefs().SetInt("turret_id_at_node_0", 1);
    Prefs().SetInt("turret_merge_level_at_node_0", 2'000'000'000);
    ASSERT_TRUE(Prefs().Save().Ok());

    LoadQuietBattle();
    EXPECT_EQ(Wallet().GetGold(), 0);
    Wallet().ModifyGold(-5);
    EXPECT_EQ(Wallet().GetGold(), -5);
    Wallet().ModifySoftCurrency(1000);
    EXPECT_EQ(Wallet().GetSoftCurrency(), LGM::MAX_BALANCE + 1000);
    EXPECT_EQ(Card(1)->cardLevel, LGM::MAX_CARD_LEVEL);
    EXPECT_GT(Card(1)->GetNeededSoftCurrencyToUpgrade(), 0);
    ASSERT_NE(MergeSlot(0)->GetNodeTurret(), nullptr);
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret()->mergeLevel, LGM::MAX_MERGE_LEVEL);
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret()->damage, Card(1)->GetMergeLevelDamage(LGM::MAX_MERGE_LEVEL));
    EXPECT_EQ(Plane().mergeLevel, LGM::MAX_MERGE_LEVEL);
    Plane().UpgradeMergeLevel();
    EXPECT_EQ(Plane().buyCost, LGM::MAX_BALANCE + 2);
    EXPECT_EQ(MergeSlot(0)->GetNodeTurret()->mergeLevel, LGM::MAX_MERGE_LEVEL + 1);

    Spawner::instance->PrepareStage(nullptr);
    world.StepSeconds(5.0f);
    EXPECT_GE(Spawner::instance->currentStageIndex, 0);
}

} // namespace
} // namespace game::test
