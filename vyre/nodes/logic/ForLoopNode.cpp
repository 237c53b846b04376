/*
 * Turns a counted loop into one timer per index plus a final one that ends the node, all set up in
 * a single call. Each timer owns a copy of the flow, so iterations do not share attributes.
 */
#include "vyre/nodes/logic/ForLoopNode.h"

#include "vyre/execution/NodeTimers.h"

#include <fmt/format.h>

namespace Vyre {

void ForLoopNode::OnExecuteStart(NodeFlowData& flowData) {
    ForLoopNodeModel& model = Model();
    const std::int32_t first = GetParameterValue(model.firstIndex, flowData);
    const std::int32_t last = GetParameterValue(model.lastIndex, flowData);
    if (hasErrorsInExecution) return;
    // An empty range finishes immediately, before either delay is read or checked.
    if (first == last) {
        OnExecuteEnd();
        OnExecuteOutput(1, flowData);
        return;
    }
    const float delay = GetParameterValue(model.OnIterationDelay, flowData);
    if (hasErrorsInExecution || !NodeTimers::CheckSeconds(*this, delay, "OnIterationDelay") ||
        !NodeTimers::CheckSeconds(*this, model.OnFinishedDelay, "OnFinishedDelay"))
        return;
    // Widened to 64 bits before subtracting, because the distance between two 32-bit indices can
    // exceed the 32-bit range.
    const std::int64_t count = std::abs(static_cast<std::int64_t>(last) - first);
    if (count > MAX_ITERATIONS) {
        SetError(fmt::format("For loop from {} to {} refused: {} iterations, more than {}", first, last,
                             count, MAX_ITERATIONS));
        return;
    }
    const std::int32_t step = last > first ? 1 : -1;
    // From 3 to 0 the step is -1 and the indices are 3, 2, 1. With a delay of 0.5 they fire at 0,
    // 0.5 and 1.0 seconds.
    for (std::int64_t k = 0; k < count; ++k) {
        NodeFlowData copy = flowData;
        if (model.addIndexAttribute)
            copy.SetAttribute(model.indexAttribute, static_cast<std::int32_t>(first + step * k));
        NodeTimers::After(*this, delay * static_cast<float>(k),
                          [this, copy = std::move(copy)] { OnExecuteOutput(0, copy); });
    }
    // For three iterations 0.5 apart and OnFinishedDelay 1, this fires at 1 + 0.5 × 3 = 2.5
    // seconds.
    NodeTimers::After(*this, model.OnFinishedDelay + delay * static_cast<float>(count),
                      [this, finished = flowData] {
                          OnExecuteEnd();
                          OnExecuteOutput(1, finished);
                      });
}

} // namespace Vyre
