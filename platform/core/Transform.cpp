#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/math/MathUtils.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace platform {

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

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* p = GetParent();
    return p != nullptr ? p->LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

// World values compose position, rotation and scale down the parents directly (no matrices):
// these run several times per enemy per frame.
glm::vec3 Transform::GetPosition() const {
    const Transform* p = GetParent();
    return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 worldPosition) {
    const Transform* p = GetParent();
    localPosition = p != nullptr ? p->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::GetRotation() const {
    const Transform* p = GetParent();
    return p != nullptr ? p->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat worldRotation) {
    const Transform* p = GetParent();
    localRotation =
        p != nullptr ? glm::normalize(glm::inverse(p->GetRotation()) * worldRotation) : worldRotation;
}

glm::vec3 Transform::GetLossyScale() const {
    const Transform* p = GetParent();
    return p != nullptr ? p->GetLossyScale() * localScale : localScale;
}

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
    localRotation = math::EulerToQuat(degrees);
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

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - GetPosition();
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
    glm::vec3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    glm::vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    // A zero scale axis cannot be inverted; that axis maps to 0.
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0.0f,
            localScale.y != 0 ? unrotated.y / localScale.y : 0.0f,
            localScale.z != 0 ? unrotated.z / localScale.z : 0.0f};
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return GetRotation() * local;
}

} // namespace platform
