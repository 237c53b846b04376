#pragma once
// Moves the target's UI rectangle: its anchored position from a start (where it stands, a given
// point, or that point added to where it stands) to a goal, or by an offset.

#include "vyre/nodes/animation/AnimateAnchoredPositionNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace Vyre {

class AnimateAnchoredPositionNode : public AnimationNodeBase<AnimateAnchoredPositionNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(AnimationNodeBase<AnimateAnchoredPositionNodeModel>)
};

} // namespace Vyre
