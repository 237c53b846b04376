/*
 * Applies the frame's two-finger gesture to the camera's transform. LateUpdate has
 * DetectTouchMovement recompute its static results, then turns the twist into a roll and the pinch
 * into a shift along z. Without a gesture, both stay as they were.
 */
#include "game/battle/CameraControl.h"

#include "game/battle/DetectTouchMovement.h"
#include "platform/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void CameraControl::LateUpdate() {
    platform::Transform* transform = GetTransform();
    glm::quat rotation = transform->GetRotation();
    // Has to run before the deltas are read: they are static values that keep the last result
    // until the next call, so skipping it would repeat an old gesture each frame.
    DetectTouchMovement::Calculate();
    // Multiplying on the right turns the camera about its own z axis, whatever way it faces. The
    // sign is reversed: a turnAngleDelta of 10 rolls it by -10 degrees.
    if (DetectTouchMovement::turnAngleDelta != 0.0f)
        rotation =
            rotation * glm::angleAxis(glm::radians(-DetectTouchMovement::turnAngleDelta), glm::vec3(0, 0, 1));
    transform->SetRotation(rotation);
    // The offset is added to the world position, so the camera's rotation has no influence on it.
    // The change is used one to one: a delta of 20 moves the camera by 20 along z.
    if (DetectTouchMovement::pinchDistanceDelta != 0.0f)
        transform->SetPosition(transform->GetPosition() +
                               glm::vec3(0, 0, DetectTouchMovement::pinchDistanceDelta));
}

} // namespace game
