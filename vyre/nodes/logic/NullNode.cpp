/*
 * Ends the node at once and forwards the same flow through output 0.
 */
#include "vyre/nodes/logic/NullNode.h"

namespace Vyre {

void NullNode::OnExecuteStart(NodeFlowData& flowData) {
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
