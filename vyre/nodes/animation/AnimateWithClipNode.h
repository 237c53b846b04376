#pragma once
// Plays a designed animation on the target: a sample time runs from the animation's start to its
// end (or back, reversed) over the node's time, eased by the node's curve, and the animation is
// applied at it every frame. A curve animation (VyreAnimation) goes through AnimationSampler; an
// engine clip is sampled onto the target's scene object by the engine.
//
// The start values of a relative playback belong to that playback: each execution keeps its own
// and drops them when its tween ends, so two playbacks on one target never share (or keep alive)
// each other's starts.

#include "vyre/nodes/animation/AnimateWithClipNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"

namespace Vyre {

class AnimateWithClipNode : public AnimationNodeBase<AnimateWithClipNodeModel> {
public:
    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(AnimationNodeBase<AnimateWithClipNodeModel>)
};

} // namespace Vyre
