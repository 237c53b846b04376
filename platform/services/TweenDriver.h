#pragma once
// The object that advances the option-table tweens once per frame, by the game's frame time. The
// tween service creates one in the current world when the first tween starts; it survives scene
// loads, and going away with its world it takes the world's tweens along.

#include "platform/core/Component.h"

namespace platform {

class TweenDriver : public Component {
public:
    RTTR_ENABLE(Component)

protected:
    void Update() override;
    void OnDestroy() override;
};

} // namespace platform
