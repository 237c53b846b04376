/*
 * Resolves its three parameters, sends the event to its own graph or through the core, then
 * continues with the original flow data.
 */
#include "vyre/nodes/event/SendCustomEventNode.h"

#include "vyre/controller/VyreCore.h"
#include "vyre/model/VyreGraph.h"

namespace Vyre {

void SendCustomEventNode::OnExecuteStart(NodeFlowData& flowData) {
    SendCustomEventNodeModel& model = Model();
    const std::string eventName = GetParameterValue(model.eventName, flowData);
    const bool global = GetParameterValue(model.global, flowData);
    const bool sendData = GetParameterValue(model.sendData, flowData);
    // With sendData off, listeners get this blank object, and whatever they add to it stays out of
    // the flow continued below.
    NodeFlowData empty;
    NodeFlowData& data = sendData ? flowData : empty;
    if (global)
        VyreCore::Instance().SendEvent(eventName, &data);
    else if (_graph != nullptr)
        _graph->SendEvent(eventName, data);
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
