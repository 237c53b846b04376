#pragma once
// Base of the nodes that change a property of the flow's target over time. Each execution builds
// one tween (AnimateOnTarget), registers it with the graph before starting it (a tween that
// finishes inside Start removes itself again) and fires output 0 with the flow it received when
// the tween completes. A stop by target, the graph's stop or the controller's destruction kills the
// tween without completion: the node then neither ends nor fires.
//
// The target is the flow's current one (the transform under the reserved "target" attribute) or
// the one the retarget step of the model switches to.

#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/animation/AnimationTiming.h"
#include "vyre/nodes/retarget/RetargetNodeBase.h"
#include "vyre/tween/VyreTween.h"

#include "platform/core/Transform.h"

namespace Vyre {

template <typename TModel> class AnimationNodeBase : public RetargetNodeBase<TModel> {
public:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override {
        if (target == nullptr) {
            ExecuteEnd(flowData, nullptr);
            return;
        }
        VyreTween* tween = AnimateOnTarget(target, flowData);
        if (tween == nullptr) {
            ExecuteEnd(flowData, nullptr);
            return;
        }
        tween->OnComplete([this, flowData, tween] { ExecuteEnd(flowData, tween); });
        if (VyreGraph* graph = this->Graph()) graph->AddActiveTween(tween);
        tween->Start();
    }

    // The node's tween, not started, or null when the work is done already or the node failed.
    virtual VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) = 0;

    void ExecuteEnd(const NodeFlowData& flowData, VyreTween* tween) {
        if (tween != nullptr)
            if (VyreGraph* graph = this->Graph()) graph->RemoveActiveTween(tween);
        this->OnExecuteEnd();
        this->OnExecuteOutput(0, flowData);
    }

    RTTR_ENABLE(RetargetNodeBase<TModel>)

protected:
    // A missing or destroyed target: the animation completes at once and fires.
    bool ActsWithoutTarget() const override { return true; }

    bool ReadTiming(const NodeFlowData& flowData, AnimationTiming& timing) {
        return AnimationTiming::Read(*this, this->Model(), flowData, timing);
    }
};

} // namespace Vyre
