/*
 * Checks how BalanceData limits the numbers it is given, and that a Spawner uses the BalanceData
 * bound to it. The first test is a table run without any world: raw fields go in and the limited
 * getters come out. The second loads the small battle, binds its own numbers and reads the spawn
 * timing and health they lead to.
 */
#include "support/BattleWorld.h"

#include "game/battle/BalanceData.h"
#include "game/battle/EnemyStats.h"

#include <gtest/gtest.h>
#include <limits>

using namespace game;
using game::test::BattleWorld;

namespace {

TEST(BalanceNumbers, SheetValuesOutsideWhatTheGameCanPlayAreKeptInside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float waveStartDelay, spawnInterval;
        double baseHealth;
        float growth;
        float expectedDelay, expectedInterval;
        double expectedStage2Health;
    };
    // The rows are ordinary values, values that are too low, NaN, and values that are too high.
    // The ordinary row gives 40 * 1.23 * 1.23, about 60.52. In the last row 1e300 * 1e30 * 1e30
    // would overflow a double, so the result has to stop at 1e300.
    const Case cases[] = {
        {3.0f, 1.5f, 40.0, 1.23f, 3.0f, 1.5f, 40.0 * 1.23 * 1.23},
        {-1.0f, 0.0f, -5.0, 0.5f, 0.0f, BalanceData::MIN_SPAWN_INTERVAL, 1.0},
        {nan, nan, std::numeric_limits<double>::quiet_NaN(), nan, 0.0f, BalanceData::MIN_SPAWN_INTERVAL, 1.0},
        {1e9f, 1e9f, 1e300, 1e30f, BalanceData::MAX_SECONDS, BalanceData::MAX_SECONDS, 1e300},
    };
    for (const Case& c : cases) {
        BalanceData balance;
        balance.waveStartDelay = c.waveStartDelay;
        balance.spawnInterval = c.spawnInterval;
        balance.baseEnemyHealth = c.baseHealth;
        balance.enemyHealthStageMultiplier = c.growth;
        EXPECT_FLOAT_EQ(balance.WaveStartDelay(), c.expectedDelay);
        EXPECT_FLOAT_EQ(balance.SpawnInterval(), c.expectedInterval);
        // Compared as a ratio, because an absolute tolerance could not suit both 1.0 and 1e300.
        // The 1e-6 also absorbs the float rounding of 1.23f.
        EXPECT_NEAR(balance.StageHealth(2) / c.expectedStage2Health, 1.0, 1e-6) << c.baseHealth;
    }
}

class BalancedBattle : public BattleWorld {
protected:
    BalancedBattle() : BattleWorld(SMALL_BATTLE) {}
};

TEST_F(BalancedBattle, TheSpawnerPlaysWithTheBoundNumbers) {
    LoadBattle();
    BalanceData balance;
    balance.spawnInterval = 0.5f;
    balance.baseEnemyHealth = 100.0;
    balance.enemyHealthStageMultiplier = 2.0f;
    Spawner::instance->balance = &balance;
    const Stage& stage = Spawner::instance->currentLevel->GetAllLevelStages()[0];
    ASSERT_GE(stage.enemiesInStage, 2);
    StepUntil(3.05);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_NEAR(Enemies().back()->stats->GetHealth(), 100.0 * std::pow(2.0, stage.stageId), 1e-9);
    // With the bound interval of 0.5 s the second enemy is due at 3.5 s; at 1.5 s it would not be
    // here yet.
    StepUntil(3.55);
    EXPECT_EQ(Enemies().size(), 2u);
    Spawner::instance->balance = nullptr;
}

} // namespace
