#pragma once
// Keys of the saved game in the preference store, and the game-wide constants. The saved game
// adds the rest of its key table here as it grows.

namespace game {

struct Constants {
    static constexpr const char* WORLD_LEVEL_COUNT = "world_level";
    static constexpr const char* LEVEL_STAGE_COUNT = "level_stage";
    static constexpr const char* LEVEL_REACHED = "levelReached";

    static constexpr int TURRET_RANGE_CONSTANT = 100;
    static constexpr int TURRET_FIRE_RATE_CONSTANT = 12;
};

} // namespace game
