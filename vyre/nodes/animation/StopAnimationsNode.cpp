#include "vyre/nodes/animation/StopAnimationsNode.h"

#include "vyre/model/VyreGraph.h"

#include "platform/core/Transform.h"

namespace Vyre {

void StopAnimationsNode::ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    if (VyreGraph* graph = Graph()) {
        // Without a target only an explicit "all" may stop everything: a null target must not
        // widen a targeted stop into a graph-wide one.
        if (Model().allAnimations)
            graph->StopActiveTweens(nullptr);
        else if (target != nullptr)
            graph->StopActiveTweens(target);
    }
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
