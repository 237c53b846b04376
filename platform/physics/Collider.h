#pragma once
// A volume of a scene object that physics queries see (ray casts, sphere overlaps) and that
// reports trigger enter/exit to the components of the objects it overlaps. Only enabled colliders
// on active objects take part; disabling one (or deactivating or destroying its object) takes it
// out at once, and ends its trigger overlaps with an exit on the other side.
//
// The volume follows the object's world position, rotation and scale; `center` is an offset in
// the object's local space. The collider watches its transform, so the physics scene re-reads
// only the volumes that moved or changed shape; shape values are behind setters for that.

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Ray.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

#include <glm/vec3.hpp>

namespace platform {

struct RaycastHit;

class Collider : public Component, public Transform::Watcher {
public:
    Collider() {}

    bool isTrigger = false;
    const glm::vec3& GetCenter() const { return center; }
    void SetCenter(const glm::vec3& value);

    // World-space tests against the volume where the object is now. A ray that starts inside the
    // volume does not hit it.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    virtual bool OverlapsSphere(const glm::vec3& worldCenter, float radius) const;
    // Whether the two volumes overlap with some depth (what starts a trigger contact).
    bool Overlaps(const Collider& other) const;

    virtual ColliderShape GetWorldShape() const = 0;
    Bounds GetBounds() const { return GetWorldShape().GetBounds(); }

    RTTR_ENABLE(Component)

protected:
    // The world position of a local point, with the object's world rotation and (lossy) scale, in
    // one walk up the parents: every collider does this every physics rebuild.
    struct Placement {
        glm::vec3 point;
        glm::quat rotation;
        glm::vec3 scale;
    };
    Placement PlaceInWorld(const glm::vec3& localPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    // The world volume changed: the scene re-reads it before its next use.
    void ShapeChanged();

private:
    friend class PhysicsScene;
    void OnTransformChanged() override { ShapeChanged(); }

    glm::vec3 center{0.0f};
    std::size_t registryIndex = SIZE_MAX; // position in the scene's collider list
    std::size_t movedIndex = SIZE_MAX;    // position in the scene's list of volumes to re-read
};

} // namespace platform
