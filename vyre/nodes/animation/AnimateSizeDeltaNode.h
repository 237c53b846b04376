#pragma once
// Resizes the target's UI rectangle: its size delta from a start to a goal, or by an offset.

#include "vyre/nodes/animation/AnimateSizeDeltaNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace Vyre {

class AnimateSizeDeltaNode : public AnimationNodeBase<AnimateSizeDeltaNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(AnimationNodeBase<AnimateSizeDeltaNodeModel>)
};

} // namespace Vyre
