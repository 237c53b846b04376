/*
 * Turns local position, rotation and scale into world values and back, caching the results lazily.
 * A write runs Invalidate, which marks the subtree stale, tells its watchers and leaves it
 * settled, so further writes cost nothing. A read recomputes one stale value through the parents,
 * clears its bit and calls Unsettle, so that the next write above or at this transform walks down
 * again. World setters convert to the parent's space and go through the local setters, which keeps
 * all writes on that one path.
 */
#include "platform/core/Transform.h"

#include "platform/core/ComponentPool.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtils.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

void* Transform::WorldCache::operator new(std::size_t size) {
    return ComponentPool::Allocate(size);
}

void Transform::WorldCache::operator delete(void* block, std::size_t size) {
    ComponentPool::Free(block, size);
}

Transform::Transform() : cache(new WorldCache) {
    wantsFrameCalls = false;
}

Transform::~Transform() {
    delete cache;
    // A watcher that outlives the transform must not keep a link into it.
    for (Watcher* w = watchers; w != nullptr;) {
        // The next link is read before it is cleared, or the walk would stop at the first watcher.
        Watcher* next = w->nextWatcher;
        w->watched = nullptr;
        w->nextWatcher = nullptr;
        w = next;
    }
}

void Transform::Invalidate() {
    // An enemy is moved and turned every frame and its health bar turned to the camera: after
    // the first write nothing below has been read or rearmed, so the later ones stop here.
    if (settled) return;
    stale = ALL;
    for (Watcher* w = watchers; w != nullptr; w = w->nextWatcher)
        w->OnTransformChanged();
    // A child that is already settled returns at once, so only the parts of the subtree that were
    // read or rearmed are walked.
    if (const GameObject* object = GetGameObject())
        for (const auto& child : object->Children())
            child->GetTransform()->Invalidate();
    // Set last, when the flag's claim holds: the values here and below are stale and the watchers
    // have been told.
    settled = true;
}

// For a settled chain root, arm, hand, reading the hand's position clears the flag on all three.
// If the root stayed settled, its next write would skip the walk and the hand would keep an old
// cached position.
void Transform::Unsettle() const {
    // Unsettled children have unsettled parents, so the walk ends at the first unsettled one.
    for (const Transform* t = this; t != nullptr && t->settled;) {
        t->settled = false;
        const GameObject* object = t->GetGameObject();
        t = object != nullptr && object->GetParent() != nullptr ? object->GetParent()->GetTransform()
                                                                : nullptr;
    }
}

void Transform::AddWatcher(Watcher* watcher) {
    assert(watcher->watched == nullptr && "a watcher watches one transform at a time");
    watcher->watched = this;
    watcher->nextWatcher = watchers;
    watchers = watcher;
    // Without this, a transform that was already settled would take its next write without telling
    // the new watcher.
    Unsettle();
}

void Transform::RemoveWatcher(Watcher* watcher) {
    if (watcher->watched != this) return;
    // Walking the links themselves, not the watchers, lets the first entry be removed like any
    // other.
    for (Watcher** link = &watchers; *link != nullptr; link = &(*link)->nextWatcher)
        if (*link == watcher) {
            *link = watcher->nextWatcher;
            break;
        }
    watcher->watched = nullptr;
    watcher->nextWatcher = nullptr;
}

Transform* Transform::GetParent() const {
    GameObject* p = GetGameObject()->GetParent();
    return p != nullptr ? p->GetTransform() : nullptr;
}

std::size_t Transform::ChildCount() const {
    return GetGameObject()->ChildCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    return GetGameObject()->GetChild(index)->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = GetGameObject()->FindChild(path);
    return found != nullptr ? found->GetTransform() : nullptr;
}

// Every cached value is recomputed with exactly the operations, in the order, that a fresh walk
// up the parents would use, so a cached read never differs from an uncached one.

glm::mat4 Transform::LocalToWorld() const {
    if (stale & MATRIX) {
        // The product applies scale first, then rotation, then translation, the same order as
        // TransformPoint.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                                glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
        const Transform* p = GetParent();
        // The parent's matrix is cached on the way, so siblings read afterwards reuse it.
        cache->localToWorld = p != nullptr ? p->LocalToWorld() * local : local;
        stale &= ~MATRIX;
        Unsettle();
    }
    return cache->localToWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

// World positions compose position, rotation and scale down the parents directly (no matrices).
glm::vec3 Transform::GetPosition() const {
    if (stale & POSITION) {
        const Transform* p = GetParent();
        // TransformPoint works from the parents' local values and leaves their cached positions
        // alone. With an unrotated root parent at x 10 with scale 2, a child at local x 1 gets
        // world x 10 + 2 * 1 = 12.
        cache->worldPosition = p != nullptr ? p->TransformPoint(localPosition) : localPosition;
        stale &= ~POSITION;
        Unsettle();
    }
    return cache->worldPosition;
}

void Transform::SetPosition(glm::vec3 worldPosition_) {
    const Transform* p = GetParent();
    // Undoes the parents' placement: under an unrotated root parent at x 10 with scale 2, world x
    // 12 is stored as local x (12 - 10) / 2 = 1.
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(worldPosition_) : worldPosition_);
}

glm::quat Transform::GetRotation() const {
    if (stale & ROTATION) {
        const Transform* p = GetParent();
        cache->worldRotation = p != nullptr ? p->GetRotation() * localRotation : localRotation;
        stale &= ~ROTATION;
        Unsettle();
    }
    return cache->worldRotation;
}

void Transform::SetRotation(glm::quat worldRotation_) {
    const Transform* p = GetParent();
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up in the stored quaternion; a root stores the value as
    // given.
    SetLocalRotation(p != nullptr ? glm::normalize(glm::inverse(p->GetRotation()) * worldRotation_)
                                  : worldRotation_);
}

glm::vec3 Transform::GetLossyScale() const {
    if (stale & SCALE) {
        const Transform* p = GetParent();
        // Multiplies axis by axis and ignores rotation, so it is only approximate when a rotated
        // child sits under a parent with uneven scale.
        cache->lossyScale = p != nullptr ? p->GetLossyScale() * localScale : localScale;
        stale &= ~SCALE;
        Unsettle();
    }
    return cache->lossyScale;
}

// Angles are derived from the quaternion, so they can differ from the ones last set and still
// describe the same rotation.
glm::vec3 Transform::GetEulerAngles() const {
    return math::QuatToEuler(GetRotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(math::EulerToQuat(degrees));
}
glm::vec3 Transform::GetLocalEulerAngles() const {
    return math::QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(math::EulerToQuat(degrees));
}

glm::vec3 Transform::Forward() const {
    return GetRotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return GetRotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return GetRotation() * glm::vec3(0, 1, 0);
}

// Both conversions depend only on the parents, so neither write affects the other's result. The
// first leaves this transform settled, so the second needs no walk of the subtree.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - GetPosition();
    // A target at this position gives no direction to look in, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 inParent = localPosition + localRotation * (localScale * local);
    const Transform* p = GetParent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const Transform* p = GetParent();
    // The outermost parent is undone first, the reverse of TransformPoint; then this transform's
    // translation, rotation and scale are undone in that order.
    glm::vec3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    glm::vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    // A zero scale axis cannot be inverted; that axis maps to 0.
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0.0f,
            localScale.y != 0 ? unrotated.y / localScale.y : 0.0f,
            localScale.z != 0 ? unrotated.z / localScale.z : 0.0f};
}

// Position and scale play no part, so a unit direction keeps its length as long as the rotations
// are normalized.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return GetRotation() * local;
}

} // namespace platform
