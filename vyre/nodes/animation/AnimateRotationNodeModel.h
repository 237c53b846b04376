/*
 * Adds both ends of a turn, and how each is read, to the shared animation settings.
 */
#pragma once

#include "vyre/nodes/animation/AnimationNodeModelBase.h"

namespace Vyre {

class AnimateRotationNodeModel : public AnimationNodeModelBase {
public:
    bool useFrom = false;
    Vector3Parameter fromRotation{glm::vec3(0.0f)}; // Euler degrees
    bool isFromRelative = false;
    Vector3Parameter toRotation{glm::vec3(0.0f)}; // Euler degrees
    // When set, the default toRotation of zero means no turn.
    bool isToRelative = false;

    RTTR_ENABLE(AnimationNodeModelBase)
};

} // namespace Vyre
