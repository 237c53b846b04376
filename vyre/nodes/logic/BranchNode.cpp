/*
 * Evaluates the node's boolean against the flow and routes the unchanged flow to output 0 for true
 * or output 1 for false.
 */
#include "vyre/nodes/logic/BranchNode.h"

#include "platform/core/Log.h"

namespace Vyre {

void BranchNode::OnExecuteStart(NodeFlowData& flowData) {
    BoolParameter& expression = Model().expression;
    bool value = expression.GetValue(&ParameterResolver(), &flowData);
    if (expression.isExpression && expression.hasErrorInEvaluation) {
        platform::Log::Warning("{} on node {}", expression.errorMessage, Id());
        value = false;
    }
    // The node ends before its output fires, on both branches.
    OnExecuteEnd();
    OnExecuteOutput(value ? 0 : 1, flowData);
}

} // namespace Vyre
