/*
 * Builds the world box from the placement Collider computes: scale goes into the half extents,
 * while the axes are rotated unit vectors, as ColliderShape's projections require.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {

ColliderShape BoxCollider::GetWorldShape() const {
    const Placement p = PlaceInWorld(GetCenter());
    const glm::quat rotation = glm::normalize(p.rotation);
    const glm::vec3 axes[3] = {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0),
                               rotation * glm::vec3(0, 0, 1)};
    return ColliderShape::Box(p.point, axes, size * 0.5f * p.scale);
}

} // namespace platform
