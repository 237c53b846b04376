/*
 * Registers the node with its graph under the event name the model holds at Initialize, and sends
 * each run on through output 0.
 */
#include "vyre/nodes/event/OnCustomEventNode.h"

#include "vyre/model/VyreGraph.h"

namespace Vyre {

void OnCustomEventNode::Initialize() {
    if (_graph != nullptr) _graph->AddListener(Model().eventName, static_cast<NodeBase*>(this));
}

void OnCustomEventNode::OnExecuteStart(NodeFlowData& flowData) {
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
