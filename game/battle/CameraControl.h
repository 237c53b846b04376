#pragma once
// Two-finger camera control on the battle camera: twisting the fingers rolls the camera, pinching
// moves it along the world z axis. Runs after the frame's updates.

#include "platform/core/Component.h"

namespace game {

class CameraControl : public platform::Component {
public:
    CameraControl() {}
    RTTR_ENABLE(platform::Component)

protected:
    void LateUpdate() override;
};

} // namespace game
