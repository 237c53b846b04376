#pragma once
// The view the world is drawn from, and the mapping between world points and screen points.
//
// The camera looks along its transform's +z with +y up and +x to the right of the screen; its
// world position and rotation count, its scale does not (a scaled parent must not warp the view).
// Screen points are in canvas units with the origin at the bottom left, over the world's screen
// size; aspect = screen width / height. Perspective cameras frame fieldOfView degrees
// vertically; orthographic ones frame orthographicSize world units from the centre to the top.
//
// Screen positions carry a depth in z: the distance in front of the camera along its forward
// axis (negative behind it). A point behind a perspective camera maps to the mirrored screen
// position, so callers that place UI over world points check z > 0 first.

#include "platform/core/Component.h"
#include "platform/math/Ray.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Camera : public Component {
public:
    Camera() {}
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first enabled camera, on an active object tagged "MainCamera", in creation order; null
    // when there is none.
    static Camera* Main();

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen position (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenWithDepth) const;
    // From the near plane through the screen point, with a unit direction.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    float Aspect() const;
    glm::vec2 ScreenSize() const;

    RTTR_ENABLE(Component)

protected:
    void Awake() override;

private:
    // Half the view's width and height at distance 1 (perspective) or in world units (orthographic).
    glm::vec2 HalfExtent() const;
    glm::vec3 ViewToWorld(const glm::vec3& view) const;
};

} // namespace platform
