// The ranges the game's content must keep, one rule per field, checked by the content reader
// wherever the field appears (platform/assets/FieldRules.h). A value outside them loads as a
// content error naming the file, the object, the field and the range, instead of making a broken
// game. To add a rule, add a line here; a rule that spans fields goes in as an object rule.
#include "game/battle/BalanceData.h"
#include "game/battle/EnemyController.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyStats.h"
#include "game/battle/LevelConfiguration.h"
#include "game/battle/LevelScriptable.h"
#include "game/battle/MapCreator.h"
#include "game/battle/Stage.h"
#include "game/battle/Turret.h"
#include "game/battle/TurretCard.h"
#include "game/battle/TurretRange.h"
#include "game/board/TurretNode.h"
#include "game/economy/ChestScriptable.h"
#include "game/economy/LootArea.h"
#include "game/economy/LootAreaScriptable.h"
#include "platform/assets/FieldRules.h"

#include <rttr/registration>

namespace {

using platform::FieldError;
using platform::FieldRules;
using platform::Status;

std::size_t StageCount(const game::LevelScriptable& level) {
    std::size_t count = level.allStages.size();
    for (const auto* list :
         {&level.stages1_5, &level.stages6_10, &level.stages11_15, &level.stages16_20, &level.stages21_25,
          &level.stages26_30, &level.stages31_35, &level.stages36_40, &level.stages41_45, &level.stages46_50,
          &level.stages51_55, &level.stages56_60, &level.stages61_65, &level.stages66_70, &level.stages71_75})
        count += list->size();
    return count;
}

Status MinNotAboveMax(const char* minField, int min, const char* maxField, int max) {
    if (min <= max) return {};
    return FieldError(minField, std::string("must not be above ") + maxField + " (" + std::to_string(min) +
                                    " > " + std::to_string(max) + ")");
}

} // namespace

RTTR_REGISTRATION {
    using namespace game;

    // Levels and their stages.
    FieldRules::AtLeast<LevelScriptable>("index", 0);
    FieldRules::Object<LevelScriptable>([](const LevelScriptable& level) -> Status {
        if (StageCount(level) > 0) return {};
        return FieldError("stages1_5", "a level needs at least one stage (in stages1_5 ... stages71_75)");
    });
    FieldRules::AtLeast<Stage>("stageId", 0);
    FieldRules::AtLeast<Stage>("enemiesInStage", 1);
    FieldRules::AtLeast<Stage>("enemyGoldReward", 0);

    // The map's enemy path: from the first waypoint to the last.
    FieldRules::Object<LevelConfiguration>([](const LevelConfiguration& map) -> Status {
        if (map.waypoints.size() >= 2) return {};
        return FieldError("waypoints", "a path needs at least 2 waypoints (spawn and exit), got " +
                                           std::to_string(map.waypoints.size()));
    });

    // Cards. Ranges and splash radii are in hundredths of a world unit; chances and slow strength
    // in percent.
    FieldRules::AtLeast<TurretCard>("DefId", 0);
    FieldRules::AtLeast<TurretCard>("cardLevel", 1);
    FieldRules::AtLeast<TurretCard>("cardATK", 0);
    FieldRules::AtLeast<TurretCard>("cardRateOfFire", 1);
    FieldRules::AtLeast<TurretCard>("cardRange", 1);
    FieldRules::AtLeast<TurretCard>("splashAreaRadius", 0);
    FieldRules::Between<TurretCard>("cardCriticalChance", 0, 100);
    FieldRules::AtLeast<TurretCard>("cardCriticalDamageMultiplier", 1);
    FieldRules::AtLeast<TurretCard>("cardDot", 0);
    FieldRules::AtLeast<TurretCard>("cardDotDuration", 0);
    FieldRules::Above<TurretCard>("cardDotTickRate", 0);
    FieldRules::Between<TurretCard>("cardSlowStrenght", 0, 100);
    FieldRules::AtLeast<TurretCard>("cardSlowDuration", 0);
    FieldRules::Above<TurretCard>("cardUpgradeATKGain", 0);
    FieldRules::Above<TurretCard>("cardUpgradeDOTGain", 0);
    FieldRules::Above<TurretCard>("mergeLevelMultiplier", 0);
    FieldRules::AtLeast<TurretCard>("neededSoftCurrencyToUpgrade", 0);
    FieldRules::AtLeast<TurretCard>("softCurrencyUpgradeIncreasePerLevel", 0);

    // Balance: the defaults the remote configuration starts from.
    FieldRules::AtLeast<BalanceData>("waveStartDelay", 0);
    FieldRules::Above<BalanceData>("spawnInterval", 0);
    FieldRules::Above<BalanceData>("baseEnemyHealth", 0);
    FieldRules::AtLeast<BalanceData>("enemyHealthStageMultiplier", 1);

    // Chests: rewards are never negative, chances are probabilities.
    FieldRules::AtLeast<ChestScriptable>("chestId", 0);
    FieldRules::AtLeast<ChestScriptable>("cost", 0);
    FieldRules::AtLeast<ChestScriptable>("adCooldown", 0);
    FieldRules::Between<ChestScriptable>("chanceToGetSoftCurrency", 0, 1);
    FieldRules::Between<ChestScriptable>("chanceToGetPremiumCurrency", 0, 1);
    for (const char* field :
         {"softMin", "softMax", "premiumMin", "premiumMax", "guaranteedUncommonCards", "guaranteedRareCards",
          "guaranteedEpicCards", "guaranteedLegendaryCards", "numberOfTotalCards"})
        FieldRules::AtLeast<ChestScriptable>(field, 0);
    FieldRules::Object<ChestScriptable>([](const ChestScriptable& chest) -> Status {
        if (Status soft = MinNotAboveMax("softMin", chest.softMin, "softMax", chest.softMax); !soft)
            return soft;
        return MinNotAboveMax("premiumMin", chest.premiumMin, "premiumMax", chest.premiumMax);
    });
    FieldRules::AtLeast<LootArea>("_cardsCount", 1);

    // Loot areas: rarity weights in percent.
    for (const char* field : {"common", "uncommon", "rare", "epic", "legendary"})
        FieldRules::Between<LootAreaScriptable>(field, 0, 100);

    // Turret templates: a shot at speed 0 never arrives.
    FieldRules::Above<Turret>("speed", 0);
    FieldRules::AtLeast<Turret>("turnSpeed", 0);

    // Counts that size what is made at once: the range circle's points, the map builder's grid.
    FieldRules::Between<TurretRange>("numSegments", 3, 1024);
    FieldRules::Between<MapCreator>("rows", 0, 256);
    FieldRules::Between<MapCreator>("columns", 0, 256);

    // Map slots: the order id is the slot's key in the saved game.
    for (const char* field : {"orderId", "lockedUntilLevel", "lockedUntilStage"})
        FieldRules::AtLeast<TurretNode>(field, 0);

    // Enemy templates.
    FieldRules::Above<EnemyStats>("enemyHPMultiplier", 0);
    FieldRules::Above<EnemyStats>("startpeed", 0);
    FieldRules::AtLeast<EnemyStats>("speed", 0);
    FieldRules::AtLeast<EnemyMovement>("turnSpeed", 0);
    FieldRules::AtLeast<EnemyController>("goldReward", 0);
    // Each coin is an object spawned on death.
    FieldRules::Between<EnemyController>("numberOfCoinsOnDrop", 0, 100);
}
