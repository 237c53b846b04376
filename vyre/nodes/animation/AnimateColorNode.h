#pragma once
// Blends the colour of the target's image or text label towards a goal colour, linearly (the
// curve does not shape a colour change). With a canvas group as target type it fades the target's
// group alpha instead (by toAlpha, or to it), which is how popups fade; a target without that
// group, and the mesh renderer type, complete at once and change nothing.

#include "vyre/nodes/animation/AnimateColorNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace Vyre {

class AnimateColorNode : public AnimationNodeBase<AnimateColorNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(AnimationNodeBase<AnimateColorNodeModel>)

private:
    template <typename TComponent>
    VyreTween* AnimateColorOf(TComponent* component, const NodeFlowData& flowData);
    VyreTween* AnimateGroupAlpha(platform::Transform* target, const NodeFlowData& flowData);
};

} // namespace Vyre
