#pragma once
// The candidates of the turrets' target search, in one compact list: the enemies carrying a tag,
// in tag-index (creation) order, with their positions. A hundred turrets
// search ten times a second; reading thousands of scattered scene objects for each search cost
// far more than the search itself, so the list is built once and shared until it can be stale.
//
// It is rebuilt when any object joins or leaves a tag, is (de)activated or marked for destroy;
// in a new frame without such a change only the positions are read again. Within one frame enemies move only
// in their own update, before the delayed calls in which turrets search, so every search of a frame sees the
// positions it would read itself.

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
    struct Entry {
        glm::vec3 position;
        EnemyController* enemy; // its order id is read live: only enemies in range are looked at
        const platform::Transform* transform;
    };

    // The live, active, tagged objects with an EnemyController, in tag-index order.
    static const std::vector<Entry>& For(const std::string& tag);
    // Forces the next search to read the positions again, as a new frame does (for benchmarks).
    static void Invalidate();

    // The enemy with the smallest order id within `range` (straight-line, three axes) of `from`;
    // on equal ids the one met first. Null for none.
    static EnemyController* Closest(const std::string& tag, const glm::vec3& from, float range);
};

} // namespace game
