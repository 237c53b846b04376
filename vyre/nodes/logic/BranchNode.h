#pragma once
// Fires "True" or "False" by its expression. An expression that fails reads as false and the
// flow goes on through "False": the failure is logged on the node, which does not fail.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/logic/BranchNodeModel.h"

namespace Vyre {

class BranchNode : public NodeBaseOf<BranchNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<BranchNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
