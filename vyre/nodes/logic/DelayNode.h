#pragma once
// Sends the flow on after `time` seconds (0: at once). The wait is one of the graph's active
// tweens: a graph stop cancels it and the node then never fires; stopping a target does not.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/logic/DelayNodeModel.h"

namespace Vyre {

class DelayNode : public NodeBaseOf<DelayNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<DelayNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
