#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"

#include <string>

namespace Vyre {

class AnimateToRectNodeModel : public AnimationNodeModelBase {
public:
    // Id of the goal in the controller's reference table (a transform or its scene object).
    std::string toTarget;
    bool useToPosition = false;
    bool useToRotation = false;
    bool useToScale = false;

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
