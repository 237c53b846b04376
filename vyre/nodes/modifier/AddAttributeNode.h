#pragma once
// Writes a flow attribute from an expression of the declared type. An attribute already holding
// a value of another type keeps it (with a warning): a flow's attributes never change type.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/modifier/AddAttributeNodeModel.h"

namespace Vyre {

class AddAttributeNode : public NodeBaseOf<AddAttributeNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<AddAttributeNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
