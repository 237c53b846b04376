#pragma once
// Carries the target's UI rectangle over another one: its anchored position towards the place that
// puts it where the goal is (followed while the goal moves), and its local rotation and scale
// towards the goal's.

#include "vyre/nodes/animation/AnimateToRectNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace platform {
class RectTransform;
}

namespace Vyre {

class AnimateToRectNode : public AnimationNodeBase<AnimateToRectNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;
    // The goal named by toTarget in the controller's reference table, null when there is none.
    platform::Transform* ResolveTowards();

    RTTR_ENABLE(AnimationNodeBase<AnimateToRectNodeModel>)
};

} // namespace Vyre
