#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"

namespace platform {
class AnimationClip;
}

namespace Vyre {

class VyreAnimation;

class AnimateWithClipNodeModel : public AnimationNodeModelBase {
public:
    bool useAnimationTime = true; // play over the animation's own length instead of `time`
    bool isReverse = false;
    bool isRelative = true; // curve animations: position curves start where the target stands
    bool useVyreAnimation = false;
    VyreAnimation* source = nullptr;
    platform::AnimationClip* clip = nullptr;

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
