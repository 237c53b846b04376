/*
 * Adds both ends of a scaling, and how each is read, to the shared animation settings.
 */
#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"

namespace Vyre {

class AnimateScaleNodeModel : public AnimationNodeModelBase {
public:
    bool useFrom = false;
    Vector3Parameter fromScale{glm::vec3(1.0f)};
    // Has no effect unless useFrom is set.
    bool isFromRelative = false;
    Vector3Parameter toScale{glm::vec3(1.0f)};
    bool isToRelative = false;

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
