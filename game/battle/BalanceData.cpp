#include "game/battle/BalanceData.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// NaN fails every comparison: it reads as the lower bound rather than passing through.
float Clamped(float value, float low, float high) {
    return value >= low ? std::min(value, high) : low;
}

} // namespace

float BalanceData::WaveStartDelay() const {
    return Clamped(waveStartDelay, 0.0f, MAX_SECONDS);
}

float BalanceData::SpawnInterval() const {
    return Clamped(spawnInterval, MIN_SPAWN_INTERVAL, MAX_SECONDS);
}

double BalanceData::StageHealth(int stageId) const {
    const double base = baseEnemyHealth > 0.0 ? baseEnemyHealth : 1.0;
    const double growth = enemyHealthStageMultiplier >= 1.0f ? enemyHealthStageMultiplier : 1.0;
    const double health = base * std::pow(growth, static_cast<double>(stageId));
    return std::isfinite(health) ? health : base;
}

} // namespace game
