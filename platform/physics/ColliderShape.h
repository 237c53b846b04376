#pragma once
// A collider's volume placed in world space: a sphere, or an oriented box. Colliders produce one
// from their transform; every query and overlap test works on these, so the maths lives in one
// place and the broadphase can keep them in a flat array.

#include "platform/physics/Bounds.h"

#include <glm/vec3.hpp>

namespace platform {

struct ColliderShape {
    enum class Kind { SPHERE, BOX };

    Kind kind = Kind::SPHERE;
    glm::vec3 center{0.0f};
    float radius = 0.0f;                                   // spheres
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // boxes: unit axes in world space
    glm::vec3 halfExtents{0.0f};                           // boxes: half size along each axis

    static ColliderShape Sphere(const glm::vec3& center, float radius);
    static ColliderShape Box(const glm::vec3& center, const glm::vec3 axes[3], const glm::vec3& halfExtents);

    Bounds GetBounds() const;

    // Entry distance of a ray with a unit direction, within [0, maxDistance]. A ray that starts
    // inside the volume does not hit it (there is no surface to enter through).
    bool Raycast(const glm::vec3& origin, const glm::vec3& unitDirection, float maxDistance, float& distance,
                 glm::vec3& normal) const;
    // Whether the volume and the sphere share a point (touching counts).
    bool TouchesSphere(const glm::vec3& sphereCenter, float sphereRadius) const;
    // Whether the two volumes overlap with some depth; faces that only touch do not, so slots laid
    // edge to edge are not all "entered" by the turret standing on one of them.
    bool Overlaps(const ColliderShape& other) const;
};

} // namespace platform
