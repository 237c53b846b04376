/*
 * Plays the battle's stages step by step and checks when enemies appear, how they take damage, and
 * what winning or losing a stage does. A wave begins 3 s after the battle loads and spawns its
 * enemies 1.5 s apart; once they are dead the Spawner moves to the next stage or map, while an
 * escape moves it one stage back. The tests watch this through the Spawner's events, its stage and
 * level indices, the living enemies and the popup titles. Spawner::instance exists once LoadBattle
 * has run, so listeners are added after it.
 */
#include "support/BattleWorld.h"

#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyStats.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

using namespace game;
using game::test::BattleWorld;
using ::testing::ElementsAre;

namespace {

// The titles of the popups shown: open, or waiting in the queue behind the open one.
std::vector<std::string> PopupTitles() {
    std::vector<std::string> out;
    auto add = [&](const std::vector<platform::Popup*>& popups) {
        // The first label is taken as the title; a popup without labels or with an unset first one
        // is left out.
        for (platform::Popup* p : popups)
            if (!p->labels.empty() && p->labels[0]) out.push_back(p->labels[0]->text);
    };
    add(platform::PopupService::instance->OpenPopups());
    add(platform::PopupService::instance->WaitingPopups());
    return out;
}

TEST(LevelStages, RangeListsJoinInOrderOnce) {
    LevelScriptable level;
    level.levelName = "Test";
    for (int id : {1, 2, 3})
        level.stages1_5.push_back(Stage{id});
    for (int id : {10, 11, 12, 13, 14, 15, 16})
        level.stages11_15.push_back(Stage{id});
    std::vector<Stage>& first = level.GetAllLevelStages();
    std::vector<int> ids;
    for (const Stage& s : first)
        ids.push_back(s.stageId);
    EXPECT_THAT(ids, ElementsAre(1, 2, 3, 10, 11, 12, 13, 14, 15, 16));
    // The joined list is built once and then reused: a second call that appended again would give
    // 20 stages instead of 10.
    EXPECT_EQ(&level.GetAllLevelStages(), &first);
    EXPECT_EQ(level.GetAllLevelStagesCount(), 10);
}

TEST(EnemyHealth, GrowsWithTheStageNumber) {
    // Health is 40 * 1.23 to the power of the stage id: for 2 that is 40 * 1.5129 = 60.52. Id 0
    // gives the base value itself.
    const std::pair<int, double> table[] = {{0, 40.0}, {1, 49.20}, {2, 60.52}, {5, 112.61}, {10, 317.04}};
    for (auto [stageId, health] : table)
        EXPECT_NEAR(Spawner::StageHealth(stageId), health, 0.005) << stageId;
}

// The spawner's rules on the small battle: they hold for any level, and the shipped balance
// changes under them.
class Battle : public BattleWorld {
protected:
    Battle() : BattleWorld(SMALL_BATTLE) {}
};
// What only the shipped maps can show.
class ShippedBattle : public BattleWorld {};

TEST_F(Battle, EnemiesSpawnEveryOneAndAHalfSecondsInOrder) {
    LoadBattle();
    const Stage& stage = Spawner::instance->currentLevel->GetAllLevelStages()[0];
    ASSERT_FALSE(stage.isBoss);
    ASSERT_GE(stage.enemiesInStage, 3);
    StepUntil(2.99);
    EXPECT_TRUE(Enemies().empty());
    std::vector<double> spawnedAt;
    std::vector<int> orderIds;
    std::size_t seen = 0;
    // The last enemy is due at 3.0 + 1.5 * (n - 1), so the loop runs one more interval after it.
    // For three enemies the spawns are at 3.0, 4.5 and 6.0 s and the loop ends at 7.5 s.
    while (platform::Time::GameTimePrecise() < 3.0 + 1.5 * stage.enemiesInStage) {
        Step();
        auto enemies = Enemies();
        // A larger count means a new spawn. This relies on no enemy leaving the battle in this
        // time, as a removal would hide one.
        if (enemies.size() > seen) {
            spawnedAt.push_back(platform::Time::GameTimePrecise());
            orderIds.push_back(enemies.back()->GetOrderId());
            EXPECT_NEAR(enemies.back()->stats->GetHealth(), Spawner::StageHealth(stage.stageId), 1e-9);
            seen = enemies.size();
        }
    }
    ASSERT_EQ(spawnedAt.size(), static_cast<std::size_t>(stage.enemiesInStage));
    for (std::size_t i = 0; i < spawnedAt.size(); ++i) {
        // A spawn can be seen up to one frame late, so the tolerance is 1/60 s plus a little for
        // rounding. The error does not add up from one enemy to the next.
        EXPECT_NEAR(spawnedAt[i], 3.0 + 1.5 * static_cast<double>(i), 1.0 / 60 + 1e-6);
        EXPECT_EQ(orderIds[i], static_cast<int>(i));
    }
}

TEST_F(Battle, DamageIsTruncatedAndDeathCountsOnce) {
    LoadBattle();
    StepUntil(3.05);
    ASSERT_EQ(Enemies().size(), 1u);
    EnemyController* enemy = Enemies()[0];
    enemy->stats->SetHealth(40);
    enemy->TakeDamage(9.9f);
    // 9.9 is cut down to 9, so 40 becomes 31; the 0.5 that follows is cut down to 0 and changes
    // nothing.
    EXPECT_DOUBLE_EQ(enemy->stats->GetHealth(), 31);
    enemy->TakeDamage(0.5f);
    EXPECT_DOUBLE_EQ(enemy->stats->GetHealth(), 31);
    EXPECT_NEAR(enemy->stats->healthBar->fillAmount, 31.0f / 40.0f, 1e-6);

    enemy->stats->health = 5;
    int aliveBefore = Spawner::enemiesAlive;
    enemy->TakeDamage(10);
    enemy->TakeDamage(10); // a dead enemy still loses health but dies only once
    EXPECT_TRUE(enemy->stats->died);
    // Both hits count: 5 - 10 - 10 = -15. The alive counter still drops by one, because died is
    // already set at the second hit.
    EXPECT_DOUBLE_EQ(enemy->stats->GetHealth(), -15);
    EXPECT_EQ(Spawner::enemiesAlive, aliveBefore - 1);
    // The object lives on until the end of the frame, so its tag is changed right away and a
    // search for enemies by tag no longer finds it.
    EXPECT_EQ(enemy->GetGameObject()->GetTag(), "Untagged");
    platform::Ref<platform::GameObject> handle(enemy->GetGameObject());
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(Battle, SlowsReplaceEachOther) {
    LoadBattle();
    StepUntil(3.05);
    EnemyController* enemy = Enemies().at(0);
    EnemyStats* stats = enemy->stats.Get();
    stats->startpeed = 10;
    enemy->ApplySlow(20, 2);
    EXPECT_FLOAT_EQ(stats->speed, 8);
    world.StepSeconds(1.0f);
    enemy->ApplySlow(50, 2);
    // The slow is taken from startpeed and not from the current speed: 50 percent of 10 is 5,
    // where slowing the 8 again would give 4.
    EXPECT_FLOAT_EQ(stats->speed, 5);
    world.StepSeconds(1.5f);
    // 2.5 s after the first slow its own 2 s are over, but the second one replaced it and runs
    // until 3 s. The next check, at 3.1 s, finds the speed restored.
    EXPECT_FLOAT_EQ(stats->speed, 5); // the first slow's end does not restore the speed
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(stats->speed, 10);
}

TEST_F(Battle, PoisonTicksAtOnceThenEveryTick) {
    LoadBattle();
    StepUntil(3.05);
    EnemyController* enemy = Enemies().at(0);
    // Enough health to outlive the poison, so that the ticks alone decide the result.
    enemy->stats->SetHealth(1000);
    enemy->ApplyDot(15, 5, 1);
    // The first tick lands inside ApplyDot itself, before any frame has passed.
    EXPECT_DOUBLE_EQ(enemy->stats->GetHealth(), 985);
    world.StepSeconds(6.0f);
    EXPECT_DOUBLE_EQ(enemy->stats->GetHealth(), 1000 - 90); // 6 ticks: 0, 1, 2, 3, 4, 5 s
}

TEST_F(Battle, WinningPaysTheRewardOnceAndMovesOn) {
    LoadBattle();
    std::vector<std::pair<int, int>> finished;
    Spawner::instance->onStageFinished.Subscribe(
        [&](int level, int stage) { finished.emplace_back(level, stage); });
    LevelScriptable* level = Spawner::instance->currentLevel;
    Stage& rewarded = level->GetAllLevelStages()[0];
    ASSERT_NE(rewarded.waveReward, nullptr);
    StartStageNow(0);
    WinStage();
    ASSERT_EQ(finished.size(), 1u);
    // The event passes level index 0 and the value 1, which is also what currentStageIndex holds
    // after the win.
    EXPECT_EQ(finished[0], std::make_pair(0, 1));
    EXPECT_TRUE(rewarded.hasRewarded);
    EXPECT_FALSE(Spawner::instance->StageHasActiveReward(1));
    EXPECT_EQ(Spawner::instance->currentStageIndex, 1);
    EXPECT_THAT(PopupTitles(), ::testing::Contains("Victory!"));
}

TEST_F(Battle, AnEscapeLosesTheStageOnceAndStepsBack) {
    LoadBattle();
    int lost = 0;
    Spawner::instance->onStageLost.Subscribe([&] { ++lost; });
    Spawner::instance->currentStageIndex = 1;
    // Two enemies at the exit in the same frame lose the stage once.
    Spawner::instance->EnemyEscaped();
    // After the first escape the stage is already lost, so the second one in that frame changes
    // nothing. The Step further down ends the frame, after which an escape counts again.
    Spawner::instance->EnemyEscaped();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Spawner::instance->currentStageIndex, 0);
    EXPECT_THAT(PopupTitles(), ElementsAre("Defeat"));
    Step();
    Spawner::instance->currentStageIndex = 0;
    Spawner::instance->EnemyEscaped();
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(Spawner::instance->currentStageIndex, 0); // the first stage is repeated
}

TEST_F(ShippedBattle, EnemiesWalkThePathAndEscapeAtTheExit) {
    LoadBattle();
    StepUntil(3.05);
    EnemyController* enemy = Enemies().at(0);
    // Makes sure the enemy reaches the exit alive.
    enemy->stats->SetHealth(1e9);
    auto* movement = enemy->GetComponent<EnemyMovement>();
    int lost = 0;
    Spawner::instance->onStageLost.Subscribe([&] { ++lost; });
    std::vector<int> targets{movement->waypointIndex};
    platform::Ref<EnemyMovement> handle(movement);
    // Ends at the first loss, or after 7200 steps, which is 120 s of play at 60 steps a second.
    for (int i = 0; i < 60 * 120 && lost == 0; ++i) {
        Step();
        // The loss removes the enemy, so its waypoint is read through the Ref, which is empty by
        // then, and not through the raw pointer.
        if (handle && handle->waypointIndex != targets.back()) targets.push_back(handle->waypointIndex);
    }
    EXPECT_EQ(lost, 1);
    // It starts on waypoint 0 (so it already targets 1 after its first step) and takes every
    // waypoint in turn up to the exit.
    int last = static_cast<int>(Spawner::instance->currentLevelConfiguration->waypoints.size()) - 1;
    EXPECT_LE(targets.front(), 1);
    EXPECT_EQ(targets.back(), last);
    for (std::size_t i = 1; i < targets.size(); ++i)
        EXPECT_EQ(targets[i], targets[i - 1] + 1);
    Step();
    EXPECT_TRUE(Enemies().empty()); // the reset removed every enemy
}

TEST_F(Battle, BossStageShowsItsPopupThreeSecondsBeforeTheBoss) {
    LoadBattle();
    LevelScriptable* level = Spawner::instance->currentLevel;
    int boss = -1;
    for (std::size_t i = 0; i < level->GetAllLevelStages().size() && boss < 0; ++i)
        if (level->GetAllLevelStages()[i].isBoss) boss = static_cast<int>(i);
    ASSERT_GE(boss, 0);
    // IsBossStage takes the stage number, which is one more than the index in the list; 0 is no
    // stage at all.
    EXPECT_TRUE(Spawner::instance->IsBossStage(boss + 1));
    EXPECT_FALSE(Spawner::instance->IsBossStage(0));
    StartStageNow(boss);
    EXPECT_THAT(PopupTitles(), ::testing::Contains("Boss Fight!"));
    double started = platform::Time::GameTimePrecise();
    // The popup is up from the start, but the boss waits 3 s: nothing at 2.9 s, one enemy at 3.1
    // s.
    world.StepSeconds(2.9f);
    EXPECT_TRUE(Enemies().empty());
    world.StepSeconds(0.2f);
    EXPECT_EQ(Enemies().size(), 1u);
    EXPECT_GE(platform::Time::GameTimePrecise() - started, 3.0);
}

TEST_F(Battle, LastStageOfALevelLoadsTheNextMap) {
    LoadBattle();
    std::vector<std::string> events;
    LevelManager::instance->onStartedLoadingLevel.Subscribe([&] { events.push_back("started"); });
    LevelManager::instance->onLevelLoaded.Subscribe(
        [&](LevelConfiguration* c) { events.push_back("loaded " + c->levelName); });
    // The index of the last stage, so this win leaves no stage in the level and the Spawner goes
    // on to the next one.
    StartStageNow(Spawner::instance->GetMaxStageInLevel() - 1);
    WinStage();
    EXPECT_THAT(events, ElementsAre("started", "loaded Sandbar"));
    EXPECT_EQ(Spawner::instance->currentLevelIndex, 1);
    EXPECT_EQ(Spawner::instance->currentStageIndex, 0);
    EXPECT_EQ(world.Find("ShoalMap"), nullptr);
    EXPECT_NE(world.Find("SandbarMap"), nullptr);
    EXPECT_EQ(Spawner::instance->GetCurrentLevelConfiguration()->levelName, "Sandbar");
}

TEST_F(Battle, NextLevelOnTheSameMapStartsWithoutAMapLoad) {
    LoadBattle();
    // Two levels on one map: the second level borrows the first one's.
    LevelScriptable* first = Spawner::instance->levels[0];
    LevelScriptable* second = Spawner::instance->levels[1];
    // With the same name and template the map that is already there fits the second level too.
    second->levelName = first->levelName;
    second->levelTemplate = first->levelTemplate;
    int loads = 0;
    LevelManager::instance->onLevelLoaded.Subscribe([&](LevelConfiguration*) { ++loads; });
    StartStageNow(Spawner::instance->GetMaxStageInLevel() - 1);
    WinStage();
    // No load event comes here, so the next stage has to be started without waiting for one; the
    // check after 3.1 s shows that it is.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Spawner::instance->currentLevelIndex, 1);
    EXPECT_EQ(Spawner::instance->currentStageIndex, 0);
    world.StepSeconds(3.1f);
    EXPECT_EQ(Enemies().size(), 1u); // its first stage was prepared and spawns
}

TEST_F(Battle, AFinishedGameKeepsPlayingTheLastStage) {
    // Saved before LoadBattle, which picks up the progress. There are two levels, so index 2 lies
    // past the end and is turned into the last stage of level 1.
    SaveProgress(2, 0); // one past the last level: what a finished game saves
    LoadBattle();
    Spawner* s = Spawner::instance;
    EXPECT_EQ(s->currentLevelIndex, 1);
    int last = s->GetMaxStageInLevel() - 1;
    EXPECT_EQ(s->currentStageIndex, last);
    world.StepSeconds(6.2f); // a boss stage: 3 s to the wave, 3 s of boss popup
    EXPECT_FALSE(Enemies().empty());
    // Winning it plays it again instead of leaving nothing to do.
    int wins = 0;
    s->onStageFinished.Subscribe([&](int, int) { ++wins; });
    // Kills enemies in every frame as they appear, for up to 3600 steps, until the win is
    // reported.
    for (int i = 0; i < 60 * 60 && wins == 0; ++i) {
        Step();
        KillAll();
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(s->currentLevelIndex, 1);
    // After the last stage there is nowhere to go, so both indices stay as they are and the wave
    // is prepared again.
    EXPECT_EQ(s->currentStageIndex, last);
    world.StepSeconds(6.2f);
    EXPECT_FALSE(Enemies().empty());
}

TEST_F(Battle, AStartWaveWhileSpawningReplacesTheRunningWave) {
    LoadBattle();
    StepUntil(3.05);
    // From here the new wave alone may spawn; were the old one still running as well, its
    // remaining enemies would push the count past n + 1.
    Spawner::instance->StartWave(); // e.g. a delayed start that arrives after a reset
    world.StepSeconds(1.6f);
    const Stage& stage = Spawner::instance->currentLevel->GetAllLevelStages()[0];
    world.StepSeconds(1.5f * static_cast<float>(stage.enemiesInStage));
    // The first wave spawned one enemy before it was replaced; the second spawned all of its own.
    EXPECT_EQ(Enemies().size(), static_cast<std::size_t>(stage.enemiesInStage) + 1);
    // StartWave counts from zero again, so the enemy of the replaced wave is not in this number
    // although it is still alive.
    EXPECT_EQ(Spawner::enemiesSpawnedInWave, stage.enemiesInStage);
}

} // namespace
