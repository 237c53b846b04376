/*
 * Carries one call between the evaluator and whoever answers it: arguments are evaluated on demand
 * into a fixed buffer, and the result or refusal is kept until the evaluator collects it.
 */
#include "platform/expr/ExpressionCall.h"

#include "platform/expr/ExpressionEvaluation.h"

namespace platform {

ExpressionCall::ExpressionCall(ExpressionEvaluation& evaluation_, int node_, int argumentCount)
    : evaluation(evaluation_), node(node_), count(argumentCount) {}

bool ExpressionCall::EvaluateArguments() {
    if (evaluated) return true;
    if (evaluation.Failed()) return false;
    const Expression& expression = evaluation.expression;
    const ExpressionNode& call = expression.nodes[static_cast<std::size_t>(node)];
    for (int i = 0; i < count; ++i) {
        const int argument = expression.callArguments[static_cast<std::size_t>(call.b + i)];
        // evaluated stays false here, so Arguments still returns an empty span although earlier
        // slots may already be filled.
        if (!evaluation.Eval(argument, arguments[i])) return false;
    }
    evaluated = true;
    return true;
}

std::span<const ExpressionValue> ExpressionCall::Arguments() const {
    if (!evaluated) return {};
    return {arguments, static_cast<std::size_t>(count)};
}

void ExpressionCall::SetResult(ExpressionValue value) {
    result = std::move(value);
    hasResult = true;
}

void ExpressionCall::Fail(std::string message) {
    failed = true;
    failure = std::move(message);
}

} // namespace platform
