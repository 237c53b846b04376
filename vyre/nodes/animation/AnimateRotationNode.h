#pragma once
// Turns the target: from its world rotation (or a given one) to a goal, or by a rotation, written
// as its local rotation. The curve shapes the blend factor, clamped to 0..1, so it never overshoots.

#include "vyre/nodes/animation/AnimateRotationNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace Vyre {

class AnimateRotationNode : public AnimationNodeBase<AnimateRotationNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(AnimationNodeBase<AnimateRotationNodeModel>)
};

} // namespace Vyre
