/*
 * Applies the model's `active` flag to the target's object, then ends the node before sending the
 * flow on.
 */
#include "vyre/nodes/ui/SetActiveNode.h"

#include "platform/core/GameObject.h"

namespace Vyre {

void SetActiveNode::ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    target->GetGameObject()->SetActive(Model().active);
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
