#pragma once
// Sends a named event, to its own graph or (global) to every controller and the core's listeners,
// and continues once every listener has run.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/event/SendCustomEventNodeModel.h"

namespace Vyre {

class SendCustomEventNode : public NodeBaseOf<SendCustomEventNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<SendCustomEventNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
