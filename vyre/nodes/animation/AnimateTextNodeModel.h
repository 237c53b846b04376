/*
 * Adds the seconds between neighbouring characters' starts; 0 grows them all together.
 */
#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"

namespace Vyre {

class AnimateTextNodeModel : public AnimationNodeModelBase {
public:
    FloatParameter characterDelay{0.1f};

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
