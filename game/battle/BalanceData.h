#pragma once
// The battle's tunable numbers: a data asset whose values in content are the defaults, bound from
// the remote configuration's snapshot at start-up (keys named like the fields). The spawner reads
// it through the accessors below, which keep a mistyped sheet value inside what the game can
// play: a wave cannot start before it is prepared, enemies cannot spawn every frame, health stays
// positive and does not shrink from stage to stage.

#include "common/remoteconfig/AbstractData.h"
#include "platform/assets/DataAsset.h"

namespace game {

class BalanceData : public platform::DataAsset, public common::AbstractData {
public:
    float waveStartDelay = 3.0f;              // seconds between preparing a stage and its first enemy
    float spawnInterval = 1.5f;               // seconds between two enemies of a wave
    double baseEnemyHealth = 40.0;            // health of a stage-0 enemy before its template's multiplier
    float enemyHealthStageMultiplier = 1.23f; // health grows by this factor per stage

    static constexpr float MIN_SPAWN_INTERVAL = 0.05f;
    static constexpr float MAX_SECONDS = 600.0f;

    float WaveStartDelay() const;
    float SpawnInterval() const;
    double StageHealth(int stageId) const;

    RTTR_ENABLE(platform::DataAsset, common::AbstractData)
};

} // namespace game
