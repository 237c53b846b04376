#pragma once
// Where a flow enters a graph: a controller (or a sub-graph node) starts it by name.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/graph/InputNodeModel.h"

namespace Vyre {

class InputNode : public NodeBaseOf<InputNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<InputNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
