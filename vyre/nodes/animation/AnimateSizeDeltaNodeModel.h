/*
 * Adds both ends of a resize, and how each is read, to the shared animation settings.
 */
#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"

namespace Vyre {

class AnimateSizeDeltaNodeModel : public AnimationNodeModelBase {
public:
    bool useFrom = false;
    Vector2Parameter fromSizeDelta{glm::vec2(0.0f)};
    bool isFromRelative = false;
    Vector2Parameter toSizeDelta{glm::vec2(0.0f)};
    // When set, the default toSizeDelta of zero keeps the size.
    bool isToRelative = false;

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
