#pragma once
// An engine clip's curves by name, for code that reads a clip's values without playing it.

#include "vyre/nodes/animation/VyreAnimation.h"

namespace Vyre {

class ExtractedClip {
public:
    const AnimationCurveMap& AnimationCurves() const { return _animationCurves; }

    float length = 0.0f;
    AnimationCurveMap _animationCurves;
};

} // namespace Vyre
