/*
 * Maps points between world space and the screen through a normalised square running from -1 to 1
 * on both axes, and finds the camera the game treats as main. The projections share HalfExtent,
 * which gives the view's half size, and ScreenSize, which scales the square to canvas units.
 * WorldToScreenPoint divides by that extent, while ScreenToWorldPoint and ScreenPointToRay
 * multiply by it and finish in ViewToWorld, so a change to one direction must be mirrored in the
 * other.
 */
#include "platform/render/Camera.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform {

namespace {
// Depth used in place of 0 for points in the camera's own plane, so they map far off screen
// instead of to infinities.
constexpr float MIN_DEPTH = 1e-6f;

// The null test comes first because a failed dynamic_cast in FirstLiveCamera is passed straight
// in.
bool IsLiveCamera(const Camera* camera) {
    return camera != nullptr && camera->IsActiveAndEnabled();
}

Camera* FirstLiveCamera(const GameObject* object) {
    for (const auto& c : object->Components())
        if (auto* camera = dynamic_cast<Camera*>(c.get()); IsLiveCamera(camera)) return camera;
    return nullptr;
}
} // namespace

Camera* Camera::Main() {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    // Nearly always the first tagged object carries the camera; only otherwise pay for the list.
    GameObject* first = world->FindFirstWithTag(MAIN_CAMERA_TAG);
    if (first == nullptr) return nullptr;
    // A first tagged object whose camera is disabled or absent doesn't end the search; the full
    // list is walked next.
    if (Camera* camera = FirstLiveCamera(first)) return camera;
    for (GameObject* object : world->FindAllWithTag(MAIN_CAMERA_TAG))
        if (Camera* camera = FirstLiveCamera(object)) return camera;
    return nullptr;
}

void Camera::Awake() {
    const std::string where = GetGameObject()->Path();
    // The tests are negated so that NaN, which fails every comparison, is reported too. Awake only
    // logs: the values stay as they were set.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f))
        Log::Error("camera on {0}: fieldOfView must be between 0 and 180 degrees, got {1}", where,
                   fieldOfView);
    if (!(orthographicSize > 0.0f))
        Log::Error("camera on {0}: orthographicSize must be greater than 0, got {1}", where,
                   orthographicSize);
    if (!(nearClipPlane > 0.0f) || !(farClipPlane > nearClipPlane))
        Log::Error("camera on {0}: needs 0 < nearClipPlane < farClipPlane, got {1} and {2}", where,
                   nearClipPlane, farClipPlane);
}

glm::vec2 Camera::ScreenSize() const {
    World* world = World::Current();
    // A zero-sized screen (a window being minimised) would divide by zero below.
    return world != nullptr ? glm::max(world->ScreenSize(), glm::vec2(1.0f)) : glm::vec2(1.0f);
}

float Camera::Aspect() const {
    const glm::vec2 size = ScreenSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

glm::vec2 Camera::HalfExtent() const {
    // At 60 degrees the half height is tan(30°), about 0.577 per unit of depth, so a perspective
    // caller must scale it by depth: about 5.77 at depth 10. An orthographic extent is already in
    // world units.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::ViewToWorld(const glm::vec3& view) const {
    const Transform* t = GetTransform();
    return t->GetPosition() + t->GetRotation() * view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Transform* t = GetTransform();
    const glm::vec3 view = glm::inverse(t->GetRotation()) * (world - t->GetPosition());
    glm::vec2 extent = HalfExtent();
    if (!orthographic) {
        // The sign is kept so that a point just behind the camera plane stays on the mirrored
        // side. The returned z is still the unclamped view.z.
        const float depth = std::fabs(view.z) < MIN_DEPTH ? (view.z < 0.0f ? -MIN_DEPTH : MIN_DEPTH) : view.z;
        extent *= depth;
    }
    const glm::vec2 ndc{view.x / extent.x, view.y / extent.y}; // -1..1 across the screen
    const glm::vec2 size = ScreenSize();
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenWithDepth) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 ndc{screenWithDepth.x / size.x * 2.0f - 1.0f, screenWithDepth.y / size.y * 2.0f - 1.0f};
    glm::vec2 extent = HalfExtent();
    // At depth 0 the perspective extent shrinks to nothing, so every screen point gives the
    // camera's own position.
    if (!orthographic) extent *= screenWithDepth.z;
    return ViewToWorld({ndc.x * extent.x, ndc.y * extent.y, screenWithDepth.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 ndc{screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f};
    const glm::vec2 extent = HalfExtent();
    const glm::quat rotation = GetTransform()->GetRotation();
    Ray ray;
    if (orthographic) {
        ray.origin = ViewToWorld({ndc.x * extent.x, ndc.y * extent.y, nearClipPlane});
        ray.direction = glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    } else {
        // A z of 1 makes scaling by nearClipPlane land exactly on the near plane. The direction is
        // normalised afterwards, so distance along an off-centre ray is greater than the depth it
        // gains.
        const glm::vec3 throughUnitDepth{ndc.x * extent.x, ndc.y * extent.y, 1.0f};
        ray.origin = ViewToWorld(throughUnitDepth * nearClipPlane);
        ray.direction = glm::normalize(rotation * throughUnitDepth);
    }
    return ray;
}

} // namespace platform
