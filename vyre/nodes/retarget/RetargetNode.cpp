/*
 * Writes the picked transform into the flow as its target, then ends and forwards that flow.
 */
#include "vyre/nodes/retarget/RetargetNode.h"

namespace Vyre {

void RetargetNode::ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    flowData.SetAttribute(NodeFlowDataReservedAttributes::TARGET, platform::Ref<platform::Transform>(target));
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
