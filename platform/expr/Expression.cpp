#include "platform/expr/Expression.h"

#include "platform/expr/ExpressionEvaluation.h"

namespace platform {

Result<ExpressionValue> Expression::Evaluate(IExpressionHost& host) const {
    ExpressionEvaluation evaluation(*this, host);
    ExpressionValue out;
    if (!evaluation.Eval(root, out)) return MakeError(evaluation.Error());
    return out;
}

} // namespace platform
