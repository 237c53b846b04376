#pragma once
// Position, rotation and scale of a GameObject relative to its parent. World values are
// derived by walking the parents; nothing is cached, so a change is seen at once everywhere.
// Axes: x right, y up, z forward (left-handed, as the battle camera looks down the y axis onto
// the x-z plane).

#include "platform/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Transform : public Component {
public:
    Transform() { wantsFrameCalls = false; }

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* GetParent() const;
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;

    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 worldPosition);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat worldRotation);
    glm::vec3 GetLossyScale() const;
    // Euler angles in degrees (x pitch, y yaw, z roll; applied z, then x, then y).
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Forward() const; // +z of this transform in world space
    glm::vec3 Right() const;   // +x
    glm::vec3 Up() const;      // +y

    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    void Translate(const glm::vec3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    RTTR_ENABLE(Component)
};

} // namespace platform
