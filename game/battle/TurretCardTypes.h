#pragma once
// The card enumerations, stored as 32-bit ints in content and in the saved game.

namespace game {

// The merge compatibility class and the grouping of turrets in play; UTILITY cards are no turret.
enum class TurretCardType : int { SINGLE_TARGET = 0, SPLASH = 1, DOT = 2, FREEZE = 3, UTILITY = 4 };
enum class TurretCardRarity : int {
    COMMON = 0,
    UNCOMMON = 1,
    RARE = 2,
    EPIC = 3,
    LEGENDARY = 4,
    UTILITY = 5
};
// What levelling a UTILITY card up does to the merge area.
enum class TurretUtilityAbility : int { NONE = 0, UNLOCK_SLOT = 1, UPGRADE_MERGE = 2 };

} // namespace game
