#pragma once
// Applies a curve animation to a target: "m_AnchoredPosition.x/.y" to its UI rectangle's anchored
// position, "localEulerAnglesRaw.x/.y/.z" to one local Euler angle each (degrees). A name counts
// when it starts with the property and ends with the component; other curves are ignored, as are
// position curves on a target without a UI rectangle. Relative playback offsets position curves
// so that they start where the target stood.

#include "vyre/nodes/animation/AnimationStartsCache.h"

#include <string_view>

namespace platform {
class Transform;
}

namespace Vyre {

class VyreAnimation;

class AnimationSampler {
public:
    static constexpr std::string_view ANCHORED_POSITION = "m_AnchoredPosition";
    static constexpr std::string_view LOCAL_EULER_ANGLES = "localEulerAnglesRaw";

    static AnimationStartsCache CacheStarts(const platform::Transform& target, const VyreAnimation& animation,
                                            bool isReverse, float duration);
    static void ApplyFromCurves(platform::Transform& target, const AnimationStartsCache& cache,
                                const VyreAnimation& animation, float time, bool isRelative);
};

} // namespace Vyre
