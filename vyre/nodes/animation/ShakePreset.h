#pragma once
// Shakes the target sideways: shakeCount full swings of shakeStrength units about where it stood
// (the anchored position of a UI rectangle, else the local position), fading out with `fade`,
// ending exactly where it started. The curve reshapes the time of the swings.

#include "vyre/nodes/animation/IAnimationPreset.h"

namespace Vyre {

class ShakePreset : public IAnimationPreset {
public:
    VyreTween* Execute(platform::Transform* transform, float duration, float delay,
                       EaseType easeType) override;
    // The sideways offset at progress f (0..1).
    float OffsetAt(float f) const;

    int shakeCount = 5;
    float shakeStrength = 1.0f;
    bool fade = false;

    RTTR_ENABLE(IAnimationPreset)
};

} // namespace Vyre
