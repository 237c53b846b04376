#include "platform/expr/Expression.h"

#include "platform/expr/ExpressionEvaluation.h"

namespace platform {

Result<ExpressionValue> Expression::Evaluate(IExpressionHost& host) const {
    ExpressionEvaluation evaluation(*this, host);
    ExpressionValue out;
    if (!evaluation.Eval(root, out)) return MakeError(evaluation.Error());
    return out;
}

bool Expression::Evaluate(IExpressionHost& host, ExpressionValue& out, std::string& error) const {
    ExpressionEvaluation evaluation(*this, host);
    if (evaluation.Eval(root, out)) return true;
    error = evaluation.Error();
    return false;
}

} // namespace platform
