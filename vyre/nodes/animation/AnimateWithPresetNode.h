#pragma once
// Plays its preset's motion on the target; a node without a preset fails naming the setting.

#include "vyre/nodes/animation/AnimateWithPresetNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace Vyre {

class AnimateWithPresetNode : public AnimationNodeBase<AnimateWithPresetNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(AnimationNodeBase<AnimateWithPresetNodeModel>)
};

} // namespace Vyre
