#pragma once
// Stops running animations of the graph, without completing them (their nodes never fire): those
// whose tween target is the node's target by identity (after its retarget step), or all of them.
// Then fires at once.

#include "vyre/nodes/animation/StopAnimationsNodeModel.h"
#include "vyre/nodes/retarget/RetargetNodeBase.h"

namespace platform {
class Transform;
}

namespace Vyre {

class StopAnimationsNode : public RetargetNodeBase<StopAnimationsNodeModel> {
public:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    RTTR_ENABLE(RetargetNodeBase<StopAnimationsNodeModel>)

protected:
    // "All" needs no target, and a stop of nothing has nothing to stop: it fires either way.
    bool ActsWithoutTarget() const override { return true; }
};

} // namespace Vyre
