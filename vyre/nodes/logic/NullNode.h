#pragma once
// Passes the flow on unchanged: a junction to keep connections tidy.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/logic/NullNodeModel.h"

namespace Vyre {

class NullNode : public NodeBaseOf<NullNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<NullNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
