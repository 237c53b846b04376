#pragma once
// Scales the target: its local scale from a start to a goal, or by an amount, per axis.

#include "vyre/nodes/animation/AnimateScaleNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace Vyre {

class AnimateScaleNode : public AnimationNodeBase<AnimateScaleNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(AnimationNodeBase<AnimateScaleNodeModel>)
};

} // namespace Vyre
