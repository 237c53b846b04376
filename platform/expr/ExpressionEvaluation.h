#pragma once
// One run of an Expression against a host: steps through its flat program (walking the tree for
// the subtrees the program leaves to it), keeps the first error. Lives on the stack of
// Expression::Evaluate, so parses stay immutable and evaluations may nest.

#include "platform/expr/Expression.h"
#include "platform/expr/ExpressionValue.h"

#include <cstddef>
#include <string>

namespace platform {

class IExpressionHost;
class ExpressionCall;
namespace detail {
class StepStack;
struct Number;
} // namespace detail

class ExpressionEvaluation {
public:
    ExpressionEvaluation(const Expression& expression, IExpressionHost& host)
        : expression(expression), host(host) {}

    // The whole expression, through its flat program where it has one. False on failure.
    bool Run(ExpressionValue& out);
    // False when the node failed; the reason is in error.
    bool Eval(int node, ExpressionValue& out);

    bool Failed() const { return failed; }
    const std::string& Error() const { return error; }

private:
    friend class ExpressionCall;

    // The program from step `from` on, `top` being the stack's top slot (-1: empty).
    bool RunSteps(detail::StepStack& stack, int top, std::size_t from);
    // The run of an arithmetic program (see Expression::arithmetic) on bare numbers.
    bool RunArithmetic(ExpressionValue& out);
    bool CombineIntegers(int node, ExpressionOp op, detail::Number& left, const detail::Number& right);
    bool Fail(int node, std::string what);
    bool Call(int node, ExpressionValue& out);
    bool Negate(int node, ExpressionValue& out);
    bool Binary(int node, ExpressionOp op, ExpressionValue& left, const ExpressionValue& right);
    bool Member(int node, ExpressionValue& out);
    bool Arithmetic(int node, ExpressionValue& left, const ExpressionValue& right, ExpressionValue& out);
    bool Compare(int node, const ExpressionValue& left, const ExpressionValue& right, ExpressionValue& out);

    const Expression& expression;
    IExpressionHost& host;
    bool failed = false;
    std::string error;
};

} // namespace platform
