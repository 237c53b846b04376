/*
 * Gives a turret slot's kind and lock state fixed integer values.
 */
#pragma once

namespace game {

enum class TurretNodeType : int { GAMEBOARD = 0, MERGE_PLANE = 1, RECYCLE_BIN = 2 };
// Zero means LOCKED, although a new TurretNode starts as UNLOCKED.
enum class TurretNodeState : int { LOCKED = 0, UNLOCKED = 1 };

} // namespace game
