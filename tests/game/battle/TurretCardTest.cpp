// The card formulas against the worked values of the design tables, with the default fields.
#include "game/battle/TurretCard.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// One card level with the results expected for it; price and copies are what the upgrade from that
// level to the next costs.
struct LevelRow {
    int level, damage, dotDamage, price, copies;
};

TEST(TurretCardTest, CardLevelTableWithDefaults) {
    const LevelRow rows[] = {
        {1, 10, 15, 600, 2},   {2, 23, 36, 700, 3},      {3, 39, 60, 800, 4},
        {5, 74, 115, 1000, 6}, {10, 177, 279, 1500, 11},
    };
    // The damage getters take the level as an argument, while price and copies read cardLevel, so
    // both are given the same level. At level 5 the price is 500 + 5 * 100 = 1000 and the copies
    // are 5 + 1 = 6.
    for (const LevelRow& row : rows) {
        TurretCard card;
        card.cardLevel = row.level;
        SCOPED_TRACE(row.level);
        EXPECT_EQ(card.GetLevelDamage(row.level), row.damage);
        EXPECT_EQ(card.GetLevelDoTDamage(row.level), row.dotDamage);
        EXPECT_EQ(card.GetNeededSoftCurrencyToUpgrade(), row.price);
        EXPECT_EQ(card.GetLevelUpCardAmount(), row.copies);
    }
}

TEST(TurretCardTest, MergeLevelTableAtCardLevelOne) {
    // Each merge level multiplies by 1.5 and the result is rounded down. Poison is one power
    // ahead: at merge level 4 damage is 10 * 1.5^3 = 33.75, so 33, and poison is 15 * 1.5^4 =
    // 75.9, so 75.
    const int expected[][3] = {{1, 10, 22}, {2, 15, 33}, {3, 22, 50}, {4, 33, 75}, {5, 50, 113}};
    TurretCard card;
    for (const auto& row : expected) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(card.GetMergeLevelDamage(row[0]), row[1]);
        EXPECT_EQ(card.GetMergeLevelDoTDamage(row[0]), row[2]);
    }
}

TEST(TurretCardTest, EdgeValues) {
    TurretCard card;
    card.cardATK = 37;
    // Level 0 means no damage at all, whatever cardATK holds.
    EXPECT_EQ(card.GetLevelDamage(0), 0);
    card.cardLevel = 0;
    EXPECT_EQ(card.GetNeededSoftCurrencyToUpgrade(), 0);

    TurretCard defaults;
    defaults.cardLevel = 3;
    EXPECT_EQ(defaults.GetMergeLevelDamage(3), 87); // floor(2.25 * 39)
    EXPECT_EQ(defaults.GetUpgradeDamageDifference(), defaults.GetLevelDamage(4) - 39);

    // Absurd designer values saturate instead of overflowing the conversion.
    TurretCard huge;
    huge.cardATK = 2000000000;
    huge.cardLevel = 50;
    EXPECT_EQ(huge.GetMergeLevelDamage(40), INT32_MAX);
}

// Only the card with DefId 1 is lifted from 0 to 1; other cards keep level 0, and higher levels
// load unchanged.
TEST(TurretCardTest, StarterCardNeverLoadsLevelZero) {
    TurretCard starter;
    starter.DefId = 1;
    starter.LoadCardLevel(0);
    EXPECT_EQ(starter.cardLevel, 1);
    starter.LoadCardLevel(4);
    EXPECT_EQ(starter.cardLevel, 4);

    TurretCard other;
    other.DefId = 2;
    other.LoadCardLevel(0);
    EXPECT_EQ(other.cardLevel, 0);
}

// No merge area exists in this test, so levelling up must work without one.
TEST(TurretCardTest, LevelUpWithoutMergeAreaOnlyRaisesTheLevel) {
    TurretCard card;
    card.type = TurretCardType::SINGLE_TARGET;
    card.utilityAbility = TurretUtilityAbility::UPGRADE_MERGE; // ignored on a turret card
    card.LevelUpCard();
    EXPECT_EQ(card.cardLevel, 2);
}

} // namespace
} // namespace game
