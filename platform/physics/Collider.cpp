/*
 * Answers queries by building the world shape afresh from the transforms and handing the test to
 * ColliderShape. Enabling and disabling enter and remove the collider in the physics scene, and
 * shape changes in between queue it there for re-reading.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace platform {

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const float length = glm::length(ray.direction);
    // The negated comparison also rejects a NaN length.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    // With a unit direction, distances are in world units however long the caller's vector was.
    const glm::vec3 direction = ray.direction / length;
    float distance = 0.0f;
    glm::vec3 normal;
    if (!GetWorldShape().Raycast(ray.origin, direction, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.origin + direction * distance;
    hit.normal = normal;
    return true;
}

bool Collider::OverlapsSphere(const glm::vec3& worldCenter, float radius) const {
    return radius >= 0.0f && GetWorldShape().TouchesSphere(worldCenter, radius);
}

bool Collider::Overlaps(const Collider& other) const {
    return GetWorldShape().Overlaps(other.GetWorldShape());
}

Collider::Placement Collider::PlaceInWorld(const glm::vec3& localPoint) const {
    Placement p{localPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f)};
    for (const GameObject* o = GetGameObject(); o != nullptr; o = o->GetParent()) {
        const Transform* t = o->GetTransform();
        // Goes from the object outwards, scaling, rotating, then moving at each level. Unrotated,
        // point (1,0,0) with scale 2 and position (5,0,0) becomes (7,0,0).
        p.point = t->GetLocalPosition() + t->GetLocalRotation() * (t->GetLocalScale() * p.point);
        p.rotation = t->GetLocalRotation() * p.rotation;
        p.scale = t->GetLocalScale() * p.scale;
    }
    return p;
}

void Collider::SetCenter(const glm::vec3& value) {
    center = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Skips colliders that are not registered or already queued, so each is queued at most once.
    if (registryIndex == SIZE_MAX || movedIndex != SIZE_MAX) return;
    if (PhysicsScene* scene = PhysicsScene::Existing()) scene->Moved(this);
}

void Collider::OnEnable() {
    if (PhysicsScene* scene = PhysicsScene::Get()) scene->Register(this);
}

void Collider::OnDisable() {
    if (PhysicsScene* scene = PhysicsScene::Existing()) scene->Unregister(this);
}

} // namespace platform
