#pragma once
// Writes a text, a resolved name's value or the whole flow data to the log as a flow passes.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/logic/DebugNodeModel.h"

namespace Vyre {

class DebugNode : public NodeBaseOf<DebugNodeModel> {
public:
    // "Debugging NodeFlowData [id]\n" then "name : value\n" per attribute, as one log entry.
    void DebugFlowData(const NodeFlowData& flowData);

    RTTR_ENABLE(NodeBaseOf<DebugNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
