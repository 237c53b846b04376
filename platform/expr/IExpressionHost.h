#pragma once
// What an expression calls back into while it is evaluated: every name it reads and every function
// it calls. The host decides what names mean; the evaluator only computes.

#include <string>

namespace platform {

class ExpressionCall;
class ExpressionValue;

class IExpressionHost {
public:
    // A function call. Set a result on `call` to answer it; leave it without one and the evaluator
    // computes the functions it knows itself (see ExpressionBuiltins) and fails on any other name.
    virtual void OnFunction(const std::string& name, ExpressionCall& call) = 0;
    // A name, whole: dots and a leading "$" included ("target.localPosition", "$Delay1.time").
    // `result` starts as none; none is a valid answer.
    virtual void OnParameter(const std::string& name, ExpressionValue& result) = 0;

protected:
    ~IExpressionHost() = default;
};

} // namespace platform
