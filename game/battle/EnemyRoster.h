#pragma once
// The candidates of the turrets' target search, in one compact table: the enemies carrying a tag,
// in tag-index (creation) order, with their positions and order ids in plain arrays. A hundred
// turrets search ten times a second; reading thousands of scattered scene objects for each
// search cost far more than the search itself, so the table is built once and shared until it
// can be stale, and a search is a straight loop over contiguous numbers.
//
// It is rebuilt when any object joins or leaves a tag, is (de)activated or marked for destroy;
// in a new frame without such a change only the positions and order ids are read again. Within
// one frame enemies move only in their own update, before the delayed calls in which turrets
// search, and order ids are given when an enemy is spawned, so every search of a frame sees the
// values it would read itself.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace platform {
class Transform;
}

namespace game {

class EnemyController;

class EnemyRoster {
public:
    // Forces the next search to read the positions again, as a new frame does (for benchmarks).
    static void Invalidate();

    // The enemy with the smallest order id within `range` (straight-line, three axes) of `from`,
    // among the live, active, tagged objects with an EnemyController; on equal ids the one met
    // first in tag-index order. Null for none.
    static EnemyController* Closest(const std::string& tag, const glm::vec3& from, float range);
};

} // namespace game
