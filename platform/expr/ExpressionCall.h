#pragma once
// One function call as its host sees it: how many arguments it has, an operation that evaluates
// them (through the same callbacks), and the slot for its result.

#include "platform/expr/ExpressionValue.h"

#include <cstddef>
#include <span>
#include <string>

namespace platform {

class ExpressionEvaluation;

class ExpressionCall {
public:
    // The parser refuses calls with more arguments, so they can be evaluated into a fixed buffer.
    static constexpr std::size_t MAX_ARGUMENTS = 16;

    ExpressionCall(ExpressionEvaluation& evaluation, int node, int argumentCount);

    int Count() const { return count; }
    // Evaluates every argument, once; later calls return the same values. False when one of them
    // failed: the evaluation then fails with that argument's error and the host should return.
    bool EvaluateArguments();
    // The evaluated arguments (empty before EvaluateArguments succeeded).
    std::span<const ExpressionValue> Arguments() const;
    const ExpressionValue& operator[](std::size_t index) const { return arguments[index]; }

    void SetResult(ExpressionValue value);
    bool HasResult() const { return hasResult; }
    ExpressionValue& Result() { return result; }

    // Declines the call with a reason: the evaluation fails with `message` (or, when it is empty,
    // with the evaluator's own text for a call that could not be made).
    void Fail(std::string message);
    bool Failed() const { return failed; }
    const std::string& FailureMessage() const { return failure; }

private:
    ExpressionEvaluation& evaluation;
    int node;
    int count;
    bool evaluated = false;
    bool hasResult = false;
    bool failed = false;
    ExpressionValue result;
    std::string failure;
    ExpressionValue arguments[MAX_ARGUMENTS];
};

} // namespace platform
