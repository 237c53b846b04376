#pragma once
// The tutorial's steps, in the order they are played (the number is what the saved game keeps),
// and where its speech bubble stands.

#include <cstdint>

namespace game {

enum class TutorialState : std::int32_t {
    WELCOME_TEXT = 0,
    BUY_FIRST_TURRET_TEXT = 1,
    BUY_FIRST_TURRET = 2,
    AFTER_BUYING_TURRET_TEXT = 3,
    MOVE_TURRET_TO_MAP = 4,
    AFTER_PLACING_TURRET_ON_MAP = 5,
    PRE_BUY_SECOND_TURRET_INFO = 6,
    BUY_SECOND_TURRET = 7,
    MERGE_UPGRADE_INFO = 8,
    MERGE_UPGRADE_INFO2 = 9,
    MERGE_FIRST_TURRETS = 10,
    BUY_MERGE_PLANE_TURRETS_INFO = 11,
    BUY_MERGE_PLANE_TURRETS_1 = 12,
    BUY_MERGE_PLANE_TURRETS_2 = 13,
    MERGE_UPGRADE_IN_MERGE_PLANE_INFO = 14,
    MERGE_MERGE_PLANE_TURRETS = 15,
    MERGE_PLANE_TO_MAP_INFO = 16,
    MERGE_PLANE_TO_MAP_TURRETS = 17,
    TUTORIAL_FINISHED = 18,
};

enum class TutorialBubblePosition : std::int32_t { TOP = 0, MIDDLE = 1, BOTTOM = 2 };

} // namespace game
