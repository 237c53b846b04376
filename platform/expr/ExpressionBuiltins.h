#pragma once
// The functions the evaluator computes itself when its host leaves a call unanswered: Abs, Min,
// Max, Clamp, Floor, Round, Sqrt, Pow, Sin, Cos (numbers in, double out; Min, Max and Abs keep
// integers integers).

#include "platform/expr/ExpressionCall.h"

#include <string>

namespace platform {

class ExpressionBuiltins {
public:
    // True when `name` is one of them; then either `call` has its result or `error` says why not.
    static bool TryCompute(const std::string& name, ExpressionCall& call, std::string& error);
};

} // namespace platform
