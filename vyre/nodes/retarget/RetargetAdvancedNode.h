#pragma once
// Searches the controller's hierarchy by name and sends the flow on with the first match, or
// with every match in turn, `delay` seconds apart. The node ends `delay` × matches after it
// started (at once without a delay) and has no finishing output. Its timers belong to the graph
// instance: a graph stop leaves them running, the controller's destruction kills them.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/retarget/RetargetAdvancedNodeModel.h"

namespace Vyre {

class RetargetAdvancedNode : public NodeBaseOf<RetargetAdvancedNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<RetargetAdvancedNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
