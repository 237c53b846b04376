/*
 * Builds the world-space sphere; mirrored scales count by size, so scale (-2, 1, 1) turns radius
 * 0.5 into 1.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape SphereCollider::GetWorldShape() const {
    const Placement p = PlaceInWorld(GetCenter());
    const glm::vec3 scale = glm::abs(p.scale);
    return ColliderShape::Sphere(p.point, radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace platform
