#pragma once
// A reusable motion a preset node plays on its target: returns its tween (not started), or null
// when it did its work at once.

#include "vyre/tween/EaseType.h"

#include <rttr/type>

namespace platform {
class Transform;
}

namespace Vyre {

class VyreTween;

class IAnimationPreset {
public:
    virtual ~IAnimationPreset() = default;
    virtual VyreTween* Execute(platform::Transform* transform, float duration, float delay,
                               EaseType easeType) = 0;

    RTTR_ENABLE()
};

} // namespace Vyre
