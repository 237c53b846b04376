#pragma once
// Starts a flow when its graph dispatches the named event, with (a copy of) the event's data.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/event/OnCustomEventNodeModel.h"

namespace Vyre {

class OnCustomEventNode : public NodeBaseOf<OnCustomEventNodeModel> {
public:
    void Initialize() override;
    RTTR_ENABLE(NodeBaseOf<OnCustomEventNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
