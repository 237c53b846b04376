/*
 * Computes the numeric functions that a host leaves unanswered. TryCompute matches the name, and
 * Numbers checks the argument count, has the call evaluate its arguments and converts them to
 * doubles. Abs, Min and Max then go back to the call's original values when these are integers,
 * since a double cannot hold every 64-bit integer exactly. The outcome is either a result set on
 * the call or a text in error.
 */
#include "platform/expr/ExpressionBuiltins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

// out needs room for count values. False with error still empty means that an argument's own
// evaluation failed, so the evaluation already holds the reason.
bool Numbers(ExpressionCall& call, const std::string& name, int count, double* out, std::string& error) {
    if (call.Count() != count) {
        error = name + " takes " + std::to_string(count) + (count == 1 ? " argument" : " arguments") +
                ", not " + std::to_string(call.Count());
        return false;
    }
    if (!call.EvaluateArguments()) return false;
    for (int i = 0; i < count; ++i) {
        if (!call[static_cast<std::size_t>(i)].ToDouble(out[i])) {
            error = name + " takes numbers, not " + call[static_cast<std::size_t>(i)].TypeName();
            return false;
        }
    }
    return true;
}

// Min, Max and Abs of integers stay integers (of the wider kind), like the operators.
bool BothIntegers(ExpressionCall& call) {
    return call[0].IsInteger() && call[1].IsInteger();
}
std::int64_t Wide(const ExpressionValue& v) {
    return v.Type() == ExpressionType::INT32 ? std::int64_t{v.Get<std::int32_t>()} : v.Get<std::int64_t>();
}
ExpressionValue Narrowest(std::int64_t v, bool anyWide) {
    // Abs of the int32 -2147483648 is 2147483648, which is past the int32 range and so comes back
    // as an int64.
    if (!anyWide && v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(v);
    return v;
}

} // namespace

bool ExpressionBuiltins::TryCompute(const std::string& name, ExpressionCall& call, std::string& error) {
    double x[3] = {0, 0, 0};
    const auto unary = [&](double (*f)(double)) {
        if (Numbers(call, name, 1, x, error)) call.SetResult(f(x[0]));
        return true;
    };
    if (name == "Abs") {
        if (!Numbers(call, name, 1, x, error)) return true;
        if (call[0].IsInteger()) {
            const std::int64_t v = Wide(call[0]);
            // Negating the lowest int64 would overflow, so it is refused before -v is formed.
            if (v == std::numeric_limits<std::int64_t>::min()) {
                error = "Abs of " + std::to_string(v) + " does not fit a 64-bit integer";
                return true;
            }
            call.SetResult(Narrowest(v < 0 ? -v : v, call[0].Type() == ExpressionType::INT64));
        } else {
            call.SetResult(std::fabs(x[0]));
        }
        return true;
    }
    if (name == "Min" || name == "Max") {
        if (!Numbers(call, name, 2, x, error)) return true;
        const bool min = name == "Min";
        if (BothIntegers(call)) {
            const std::int64_t a = Wide(call[0]), b = Wide(call[1]);
            const bool wide =
                call[0].Type() == ExpressionType::INT64 || call[1].Type() == ExpressionType::INT64;
            call.SetResult(Narrowest(min ? std::min(a, b) : std::max(a, b), wide));
        } else {
            // When one operand is NaN, fmin and fmax return the other one.
            call.SetResult(min ? std::fmin(x[0], x[1]) : std::fmax(x[0], x[1]));
        }
        return true;
    }
    if (name == "Clamp") {
        // The upper bound is applied last, so it wins if the bounds cross: Clamp(5, 10, 3) goes to
        // 10 and then to 3.
        if (Numbers(call, name, 3, x, error)) call.SetResult(std::fmin(std::fmax(x[0], x[1]), x[2]));
        return true;
    }
    if (name == "Pow") {
        if (Numbers(call, name, 2, x, error)) call.SetResult(std::pow(x[0], x[1]));
        return true;
    }
    if (name == "Floor") return unary(static_cast<double (*)(double)>(std::floor));
    // nearbyint follows the current rounding mode; under the default one, halves go to the even
    // neighbour, so 2.5 gives 2.
    if (name == "Round") return unary(static_cast<double (*)(double)>(std::nearbyint));
    if (name == "Sqrt") return unary(static_cast<double (*)(double)>(std::sqrt));
    if (name == "Sin") return unary(static_cast<double (*)(double)>(std::sin));
    if (name == "Cos") return unary(static_cast<double (*)(double)>(std::cos));
    return false;
}

} // namespace platform
