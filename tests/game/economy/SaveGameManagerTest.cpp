// The full save of the battle: the exact keys it leaves, a game in progress surviving a restart,
// the periodic and pause saves, and no save before the managers have read the saved game.
#include "support/BoardWorld.h"

#include "game/Constants.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SaveGameManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <set>

namespace game::test {
namespace {

class SaveGameManagerTest : public BoardWorld {
protected:
    static platform::PreferenceStore& Prefs() { return platform::PlayerPrefs::Get(); }

    // What a restart of the game does: a new process with the same data directory.
    void Restart() {
        while (!world.Roots().empty())
            platform::DestroyImmediate(world.Roots().front().get());
        platform::PlayerPrefs::Close();
        platform::AssetDatabase::Clear();
        ASSERT_TRUE(platform::AssetDatabase::InstallScenes(world).Ok());
        LoadQuietBattle();
    }
};

TEST_F(SaveGameManagerTest, ASaveWritesExactlyTheKeyTable) {
    Prefs().SetInt(Constants::LEVEL_REACHED, 3);
    Prefs().SetInt("turret_card_level_99", 4); // a card that no longer exists
    ASSERT_TRUE(Prefs().Save().Ok());
    LoadQuietBattle();
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());

    std::set<std::string> expected = {"application_end_time",
                                      "premium_currency",
                                      "soft_currency",
                                      "gold_currency",
                                      "selected_turrets",
                                      "world_level",
                                      "level_stage",
                                      "buy_turret_cost",
                                      "buy_turret_merge_level",
                                      "double_damage_remaining_secs",
                                      "double_damage_ad_reward_progress",
                                      "double_gold_remaining_secs",
                                      "double_gold_ad_reward_progress",
                                      "tutorial_step"};
    for (int id = 1; id <= 19; ++id) {
        expected.insert("turret_card_count_" + std::to_string(id));
        expected.insert("turret_card_level_" + std::to_string(id));
    }
    for (const auto& list : {Plane().mergeNodes, Plane().inMapNodes})
        for (const auto& node : list)
            for (const char* prefix : {"locked_node_", "turret_id_at_node_", "turret_merge_level_at_node_"})
                expected.insert(prefix + std::to_string(node->orderId));
    const std::vector<std::string> keys = Prefs().Keys();
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expected);
    EXPECT_EQ(Prefs().GetString(Constants::SELECTED_TURRETS), "1;");
    EXPECT_EQ(Prefs().GetInt("locked_node_0"), 0);
    EXPECT_EQ(Prefs().GetInt("locked_node_7"), 1);
    EXPECT_EQ(Prefs().GetInt("turret_id_at_node_0"), -1);
    EXPECT_LT(std::stoll(Prefs().GetString(Constants::SAVE_TIME)), 0); // the local-time marker bit
}

TEST_F(SaveGameManagerTest, AGameInProgressSurvivesARestart) {
    LoadQuietBattle();
    Spawner::instance->currentLevelIndex = 0;
    Spawner::instance->currentStageIndex = 6;
    SetGold(37);
    Wallet().ModifySoftCurrency(1200);
    Wallet().ModifyPremiumCurrency(55);
    Wallet().ModifyCardCurrency(6, 3); // copies of a new card select it for its type
    Card(1)->cardLevel = 4;
    MergeSlot(5)->UnlockNode();
    Build(MergeSlot(5), 6, 2);
    Build(MapSlot(102), 1, 3);
    Plane().UpgradeMergeLevel();
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    const std::string selection = TurretsCardManager::instance->GetSelectedTurretIdsForSave();
    ASSERT_EQ(selection, "1;6;");

    Restart();
    EXPECT_EQ(Spawner::instance->currentLevelIndex, 0);
    EXPECT_EQ(Spawner::instance->currentStageIndex, 6);
    EXPECT_EQ(Wallet().GetGold(), 37);
    EXPECT_EQ(Wallet().GetSoftCurrency(), 1200);
    EXPECT_EQ(Wallet().GetPremiumCurrency(), 55);
    EXPECT_EQ(Wallet().GetCardCurrency(6), 3);
    EXPECT_EQ(Card(1)->cardLevel, 4);
    EXPECT_EQ(TurretsCardManager::instance->GetSelectedTurretIdsForSave(), selection);
    EXPECT_EQ(Plane().buyCost, 4);
    EXPECT_EQ(Plane().mergeLevel, 2);
    EXPECT_TRUE(MergeSlot(5)->IsUnlocked());
    ASSERT_NE(MergeSlot(5)->GetNodeTurret(), nullptr);
    EXPECT_EQ(MergeSlot(5)->GetNodeTurret()->turretCard->DefId, 6);
    EXPECT_EQ(MergeSlot(5)->GetNodeTurret()->mergeLevel, 2);
    ASSERT_NE(MapSlot(102)->GetNodeTurret(), nullptr);
    EXPECT_EQ(MapSlot(102)->GetNodeTurret()->mergeLevel, 3);
    // The card level carries into the rebuilt turret's damage.
    EXPECT_EQ(MapSlot(102)->GetNodeTurret()->damage, Card(1)->GetMergeLevelDamage(3));
    EXPECT_EQ(Plane().GetAllTurretsInGame().size(), 2u);
}

TEST_F(SaveGameManagerTest, SavesEveryFiveSecondsAndOnEveryPauseChange) {
    LoadQuietBattle();
    auto saves = [this] {
        std::size_t n = 0;
        for (const platform::LogLine& line : log.Lines())
            n += line.text == "saving data";
        return n;
    };
    world.StepSeconds(4.9f);
    EXPECT_EQ(saves(), 0u);
    world.StepSeconds(0.2f);
    EXPECT_EQ(saves(), 1u);
    world.StepSeconds(5.0f);
    EXPECT_EQ(saves(), 2u);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(saves(), 4u);
    EXPECT_TRUE(Prefs().HasKey(Constants::SAVE_TIME));
}

// The periodic save commits on the store's thread; the pause save is on disk before the notice
// returns, because a paused app may be killed at once.
TEST_F(SaveGameManagerTest, ThePauseSaveIsOnDiskWhenTheNoticeReturns) {
    LoadQuietBattle();
    const auto onDisk = [this] {
        return platform::PreferenceStore(dataDir / "prefs.db").GetInt(Constants::SAVE_GOLD_CURRENCY, -1);
    };
    SetGold(77);
    world.SetApplicationPaused(true);
    EXPECT_EQ(onDisk(), 77);
    SetGold(78);
    world.StepSeconds(5.1f);
    Prefs().WaitForCommits();
    EXPECT_EQ(onDisk(), 78);
}

TEST_F(SaveGameManagerTest, NoSaveBeforeTheManagersHaveReadTheSavedGame) {
    Prefs().SetInt(Constants::SAVE_GOLD_CURRENCY, 321);
    Prefs().SetInt(Constants::LEVEL_STAGE_COUNT, 9);
    ASSERT_TRUE(Prefs().Save().Ok());
    platform::Input::Install(world);
    auto loaded = world.LoadSceneNow("Battle");
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorText();
    // A pause notice while the scene starts, before any manager had its first frame.
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_FALSE(SaveGameManager::instance->SaveAllData());
    EXPECT_EQ(Prefs().GetInt(Constants::SAVE_GOLD_CURRENCY), 321);
    EXPECT_EQ(Prefs().GetInt(Constants::LEVEL_STAGE_COUNT), 9);
    Step();
    EXPECT_EQ(Wallet().GetGold(), 321);
    EXPECT_EQ(Spawner::instance->currentStageIndex, 9);
    EXPECT_TRUE(SaveGameManager::instance->SaveAllData());
    EXPECT_EQ(Prefs().GetInt(Constants::SAVE_GOLD_CURRENCY), 321);
}

TEST_F(SaveGameManagerTest, ADestroyedTurretIsNeverSaved) {
    LoadQuietBattle();
    Turret* turret = Build(MergeSlot(0), 1, 2);
    // Destroyed behind the slot's back: the slot still names it until the frame ends.
    platform::Destroy(turret->GetGameObject());
    ASSERT_TRUE(SaveGameManager::instance->SaveAllData());
    EXPECT_EQ(Prefs().GetInt("turret_id_at_node_0"), -1);
    EXPECT_EQ(Prefs().GetInt("turret_merge_level_at_node_0"), -1);
}

} // namespace
} // namespace game::test
