/*
 * Tells ground enemies from flying ones, as tested by EnemyMovement::IsFlying.
 */
#pragma once

namespace game {

enum class EnemyMovementType : int { GROUND = 0, FLYING = 1 };

} // namespace game
