#pragma once
// Which of the game-wide loot areas a chest draws from: the five rarity areas, the two utility
// areas, five randomized areas and the firebolt area.

namespace game {

enum class LootAreaType : int {
    COMMON = 0,
    UNCOMMON = 1,
    RARE = 2,
    EPIC = 3,
    LEGENDARY = 4,
    TURRET_BUILDER_UTILITY = 5,
    MERGE_SLOT_UTILITY = 6,
    RANDOM_1 = 7,
    RANDOM_2 = 8,
    RANDOM_3 = 9,
    RANDOM_4 = 10,
    RANDOM_5 = 11,
    FIREBOLT = 12,
};

} // namespace game
