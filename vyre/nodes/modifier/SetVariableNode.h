#pragma once
// Writes (and, when allowed, creates) a graph or global variable from an expression. An existing
// variable takes values of its own type, or of a handle to a class derived from the one it holds
// (a UI rectangle into a transform variable).

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/modifier/SetVariableNodeModel.h"

namespace Vyre {

class SetVariableNode : public NodeBaseOf<SetVariableNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<SetVariableNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
