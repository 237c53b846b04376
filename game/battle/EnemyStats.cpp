/*
 * Sets and changes an enemy's health and starting speed.
 */
#include "game/battle/EnemyStats.h"

namespace game {

void EnemyStats::SetHealth(double stageHealth) {
    health = static_cast<double>(enemyHPMultiplier) * stageHealth;
    maxHealth = health;
}

void EnemyStats::ModifyHealth(float amount) {
    health += static_cast<int>(amount);
}

// Whatever health holds by now becomes the maximum, so a SetHealth made earlier survives:
// multiplier 1.5 and stage health 100 give 150 for both.
void EnemyStats::Start() {
    maxHealth = health;
    speed = startpeed;
}

} // namespace game
