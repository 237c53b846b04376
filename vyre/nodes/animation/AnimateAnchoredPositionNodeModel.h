/*
 * Holds the settings from which the anchored position node works out its start and goal.
 */
#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"

namespace Vyre {

class AnimateAnchoredPositionNodeModel : public AnimationNodeModelBase {
public:
    bool useFrom = false;
    Vector2Parameter fromPosition{glm::vec2(0.0f)};
    bool isFromRelative = false;
    Vector2Parameter toPosition{glm::vec2(0.0f)};
    // When set, toPosition is an offset, not a point.
    bool isToRelative = false;

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
