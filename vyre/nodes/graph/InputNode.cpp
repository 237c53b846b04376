/*
 * Ends its own run at once and forwards the same flow data to output 0.
 */
#include "vyre/nodes/graph/InputNode.h"

namespace Vyre {

void InputNode::OnExecuteStart(NodeFlowData& flowData) {
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
