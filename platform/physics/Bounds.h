#pragma once
// An axis-aligned box in world space: what the broadphase sorts colliders by.

#include <glm/vec3.hpp>

namespace platform {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    // Inclusive: boxes that only touch count as intersecting, so the broadphase never drops a pair
    // the exact test would keep.
    bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

} // namespace platform
