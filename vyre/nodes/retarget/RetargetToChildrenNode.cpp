/*
 * Takes a snapshot of the target's children and schedules one timer callback for each live one,
 * plus a closing callback that ends the node. Every callback owns its copy of the flow data, so
 * setting one child as target does not affect the others. Both delays are checked before the first
 * timer is set.
 */
#include "vyre/nodes/retarget/RetargetToChildrenNode.h"

#include "vyre/execution/NodeTimers.h"

#include "platform/core/GameObject.h"

#include <vector>

namespace Vyre {

using platform::Transform;

void RetargetToChildrenNode::ExecuteOnTarget(Transform* target, NodeFlowData& flowData) {
    RetargetToChildrenNodeModel& model = Model();
    if (target == nullptr || target->GetGameObject()->IsDestroying()) {
        OnExecuteEnd();
        OnExecuteOutput(1, flowData);
        return;
    }
    const float childDelay = GetParameterValue(model.onChildDelay, flowData);
    if (hasErrorsInExecution || !NodeTimers::CheckSeconds(*this, childDelay, "onChildDelay") ||
        !NodeTimers::CheckSeconds(*this, model.onFinishDelay, "onFinishDelay"))
        return;
    std::vector<platform::Ref<Transform>> children;
    children.reserve(target->ChildCount());
    for (std::size_t i = 0; i < target->ChildCount(); ++i)
        children.emplace_back(target->GetChild(i));
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Only the pick is mirrored, not the timing: with three children in reverse, i = 0 takes
        // index 2 and still goes first.
        const platform::Ref<Transform>& child = children[model.inReverse ? count - 1 - i : i];
        if (child.IsEmpty() || child->GetGameObject()->IsDestroying()) continue;
        NodeFlowData copy = flowData;
        copy.SetAttribute(NodeFlowDataReservedAttributes::TARGET, child);
        NodeTimers::After(*this, childDelay * static_cast<float>(i),
                          [this, copy = std::move(copy)] { OnExecuteOutput(0, copy); });
    }
    // With three children, a child delay of 0.5 and a finish delay of 1, the children are due at
    // 0, 0.5 and 1 second and the finish at 1 + 0.5 * 3 = 2.5. Skipped children still count.
    NodeTimers::After(*this, model.onFinishDelay + childDelay * static_cast<float>(count),
                      [this, finished = flowData] {
                          OnExecuteEnd();
                          OnExecuteOutput(1, finished);
                      });
}

} // namespace Vyre
