#pragma once
// Where a flow leaves a graph: the graph raises OnOutput, which a sub-graph node turns into its
// own output of the same position.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/graph/OutputNodeModel.h"

namespace Vyre {

class OutputNode : public NodeBaseOf<OutputNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<OutputNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
