/*
 * Holds a copy of the flow in a timer and releases it through output 0 when the time is up.
 */
#include "vyre/nodes/logic/DelayNode.h"

#include "vyre/execution/NodeTimers.h"
#include "vyre/model/VyreGraph.h"

#include <memory>

namespace Vyre {

void DelayNode::OnExecuteStart(NodeFlowData& flowData) {
    const float time = GetParameterValue(Model().time, flowData);
    // A rejected time stops here: the node neither ends nor fires.
    if (hasErrorsInExecution || !NodeTimers::CheckSeconds(*this, time, "time")) return;
    // Without a graph there is nothing to register the wait with, so the flow passes at once.
    if (time == 0.0f || _graph == nullptr) {
        OnExecuteEnd();
        OnExecuteOutput(0, flowData);
        return;
    }
    // The completion needs its own handle, known only once the timer exists.
    auto handle = std::make_shared<TimerHandle*>(nullptr);
    *handle = NodeTimers::After(*this, time, [this, handle, received = flowData] {
        // The finished timer leaves the graph's list before downstream nodes run.
        _graph->RemoveActiveTween(*handle);
        OnExecuteEnd();
        OnExecuteOutput(0, received);
    });
    _graph->AddActiveTween(*handle);
}

} // namespace Vyre
