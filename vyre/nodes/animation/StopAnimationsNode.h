#pragma once
// Stops running animations of the graph, without completing them (their nodes never fire): those
// whose tween target is the flow's target by identity, or all of them. Then fires at once.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/animation/StopAnimationsNodeModel.h"

namespace platform {
class Transform;
}

namespace Vyre {

class StopAnimationsNode : public NodeBaseOf<StopAnimationsNodeModel> {
public:
    virtual void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData);

    RTTR_ENABLE(NodeBaseOf<StopAnimationsNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
