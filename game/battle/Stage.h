#pragma once
// One wave of identical enemies, as the designer lists it inside a level.

#include "platform/assets/Template.h"

#include <rttr/type>

namespace game {

class ChestScriptable;

struct Stage {
    int stageId = 0; // number for the enemy-health formula
    const platform::Template* enemyTemplate = nullptr;
    int enemiesInStage = 5;
    bool isBoss = false;
    bool hasRewarded = false;              // run-time only: the wave reward was granted
    ChestScriptable* waveReward = nullptr; // granted the first time the stage is won
    int enemyGoldReward = 0;               // gold per killed enemy
};

} // namespace game
