/*
 * Computes the value of a parsed expression, asking the host for names and functions on the way.
 * Run picks one of three routes: the recursive Eval over the tree, RunSteps over the flat program
 * with a stack of full values, or RunArithmetic over the same program with bare numbers, which
 * hands its stack to RunSteps when a name is not a number. The typing rules are written out in
 * more than one route, so a change to one must be made in the others too. Errors share one flag
 * and one text, and a failing step returns false up the whole chain.
 */
#include "platform/expr/ExpressionEvaluation.h"

#include "platform/expr/ExpressionBuiltins.h"
#include "platform/expr/ExpressionCall.h"
#include "platform/expr/ExpressionObjects.h"
#include "platform/expr/IExpressionHost.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <rttr/instance.h>
#include <rttr/property.h>
#include <rttr/type>

namespace platform {
namespace {

const char* OpText(ExpressionOp op) {
    switch (op) {
    case ExpressionOp::ADD:
        return "+";
    case ExpressionOp::SUBTRACT:
        return "-";
    case ExpressionOp::MULTIPLY:
        return "*";
    case ExpressionOp::DIVIDE:
        return "/";
    case ExpressionOp::MODULO:
        return "%";
    case ExpressionOp::LESS:
        return "<";
    case ExpressionOp::LESS_EQUAL:
        return "<=";
    case ExpressionOp::GREATER:
        return ">";
    case ExpressionOp::GREATER_EQUAL:
        return ">=";
    case ExpressionOp::EQUAL:
        return "==";
    case ExpressionOp::NOT_EQUAL:
        return "!=";
    case ExpressionOp::AND:
        return "&&";
    case ExpressionOp::OR:
        return "||";
    case ExpressionOp::NEGATE:
        return "-";
    case ExpressionOp::NOT:
        return "!";
    default:
        return "?";
    }
}

// Only for values already known to be integers: anything but an int32 is read as an int64.
std::int64_t Wide(const ExpressionValue& v) {
    return v.Type() == ExpressionType::INT32 ? std::int64_t{v.Get<std::int32_t>()} : v.Get<std::int64_t>();
}

// Integer arithmetic in 64 bits: an int32 result that leaves the int32 range widens to int64
// rather than wrapping; an int64 one that overflows is an error.
bool IntegerOp(ExpressionOp op, std::int64_t a, std::int64_t b, std::int64_t& out) {
    switch (op) {
    case ExpressionOp::ADD:
        // The builtins report overflow instead of wrapping. Operands that came from int32 cannot
        // overflow 64 bits in one step, so in practice false concerns int64 input.
        return !__builtin_add_overflow(a, b, &out);
    case ExpressionOp::SUBTRACT:
        return !__builtin_sub_overflow(a, b, &out);
    case ExpressionOp::MULTIPLY:
        return !__builtin_mul_overflow(a, b, &out);
    case ExpressionOp::DIVIDE:
        // The quotient would be one above the largest int64. A zero divisor is not tested here, so
        // callers must reject it first.
        if (a == std::numeric_limits<std::int64_t>::min() && b == -1) return false;
        out = a / b;
        return true;
    case ExpressionOp::MODULO:
        // Any remainder by -1 is 0, and taking the shortcut avoids the undefined case of the
        // lowest int64 % -1.
        out = (b == -1) ? 0 : a % b;
        return true;
    default:
        return false;
    }
}

// Unlike the integer path this cannot fail: with IEEE floats, 1.0 / 0 gives infinity and 0.0 / 0
// gives NaN. Whatever is not one of the four named operators is taken as modulo, where fmod keeps
// the sign of the dividend, so -7.5 % 2 is -1.5.
template <typename F> F FloatOp(ExpressionOp op, F a, F b) {
    switch (op) {
    case ExpressionOp::ADD:
        return a + b;
    case ExpressionOp::SUBTRACT:
        return a - b;
    case ExpressionOp::MULTIPLY:
        return a * b;
    case ExpressionOp::DIVIDE:
        return a / b;
    default:
        return std::fmod(a, b);
    }
}

// False means that this vector type does not support the pair, and out is then untouched, so the
// caller can try the next type. out may be the same object as l, which works because each result
// is a finished temporary before Set replaces the operand.
template <typename V>
bool VectorOp(ExpressionOp op, const ExpressionValue& l, const ExpressionValue& r, ExpressionValue& out) {
    double s = 0;
    if (l.Is<V>() && r.Is<V>()) {
        const V& a = l.Get<V>();
        const V& b = r.Get<V>();
        switch (op) {
        case ExpressionOp::ADD:
            out.Set(V(a + b));
            return true;
        case ExpressionOp::SUBTRACT:
            out.Set(V(a - b));
            return true;
        case ExpressionOp::MULTIPLY:
            out.Set(V(a * b));
            return true;
        default:
            return false;
        }
    }
    // Vector and number work componentwise for * and /. The number is narrowed to float first, as
    // the components are floats.
    if (l.Is<V>() && r.ToDouble(s)) {
        const float f = static_cast<float>(s);
        if (op == ExpressionOp::MULTIPLY) return (out.Set(V(l.Get<V>() * f))), true;
        if (op == ExpressionOp::DIVIDE) return (out.Set(V(l.Get<V>() / f))), true;
        return false;
    }
    // With the number on the left only multiplication has a meaning, so 2 * v works while 2 / v is
    // refused.
    if (r.Is<V>() && l.ToDouble(s) && op == ExpressionOp::MULTIPLY)
        return (out.Set(V(r.Get<V>() * static_cast<float>(s)))), true;
    return false;
}

// Follows the contract of VectorOp: false leaves out as it was. Two colors combine channel by
// channel, alpha included, and the sums are not clamped here.
bool ColorOp(ExpressionOp op, const ExpressionValue& l, const ExpressionValue& r, ExpressionValue& out) {
    double s = 0;
    if (l.Is<Color>() && r.Is<Color>()) {
        const glm::vec4 a = l.Get<Color>().ToVec4(), b = r.Get<Color>().ToVec4();
        glm::vec4 c;
        switch (op) {
        case ExpressionOp::ADD:
            c = a + b;
            break;
        case ExpressionOp::SUBTRACT:
            c = a - b;
            break;
        case ExpressionOp::MULTIPLY:
            c = a * b;
            break;
        default:
            return false;
        }
        out.Set(Color(c.x, c.y, c.z, c.w));
        return true;
    }
    if (l.Is<Color>() && r.ToDouble(s) && (op == ExpressionOp::MULTIPLY || op == ExpressionOp::DIVIDE)) {
        // Division becomes multiplication by the reciprocal, so one factor serves both operators:
        // dividing by 4 scales all four channels by 0.25.
        const float f = static_cast<float>(op == ExpressionOp::MULTIPLY ? s : 1.0 / s);
        const Color& c = l.Get<Color>();
        out.Set(Color(c.r * f, c.g * f, c.b * f, c.a * f));
        return true;
    }
    return false;
}

} // namespace

// Keeps the first error only, so the innermost cause survives while callers unwind. It returns
// false in every case, which lets a caller write return Fail(...). node supplies the column and
// must be a valid index.
bool ExpressionEvaluation::Fail(int node, std::string what) {
    if (!failed) {
        failed = true;
        error = std::move(what) + " at column " +
                std::to_string(expression.nodes[static_cast<std::size_t>(node)].column);
    }
    return false;
}

// Walks the subtree at index recursively. out doubles as working space for intermediate values, so
// its content is of no use when the result is false.
bool ExpressionEvaluation::Eval(int index, ExpressionValue& out) {
    const ExpressionNode& node = expression.nodes[static_cast<std::size_t>(index)];
    switch (node.op) {
    case ExpressionOp::LITERAL:
        out = expression.literals[static_cast<std::size_t>(node.a)];
        return true;
    case ExpressionOp::NAME:
        // Clearing first means that a host which does not answer leaves none, not a value left
        // over from an earlier use of out.
        out.SetNone();
        host.OnParameter(expression.names[static_cast<std::size_t>(node.a)], out);
        // Failure is read from the shared flag, since nothing is returned from the callback here.
        return !failed;
    case ExpressionOp::CALL:
        return Call(index, out);
    case ExpressionOp::MEMBER:
        return Member(index, out);
    case ExpressionOp::NEGATE:
        return Eval(node.a, out) && Negate(index, out);
    case ExpressionOp::NOT:
        if (!Eval(node.a, out)) return false;
        if (!out.Is<bool>()) return Fail(index, "Cannot apply '!' to " + out.TypeName());
        out.Set(!out.Get<bool>());
        return true;
    case ExpressionOp::AND:
    case ExpressionOp::OR: {
        if (!Eval(node.a, out)) return false;
        if (!out.Is<bool>())
            return Fail(index, std::string("Cannot apply '") + OpText(node.op) + "' to " + out.TypeName());
        const bool left = out.Get<bool>();
        // Short circuit: for && this compares left with false, for || with true. false && b
        // therefore returns at once with out already false, and b is not evaluated or
        // type-checked.
        if (left == (node.op == ExpressionOp::OR)) return true;
        if (!Eval(node.b, out)) return false;
        if (!out.Is<bool>())
            return Fail(index, std::string("Cannot apply '") + OpText(node.op) + "' to " + out.TypeName());
        return true;
    }
    case ExpressionOp::CONDITIONAL:
        if (!Eval(node.a, out)) return false;
        if (!out.Is<bool>()) return Fail(index, "The condition of '?' is " + out.TypeName() + ", not bool");
        // The condition is read out of out before the chosen branch overwrites it. The other
        // branch is not evaluated, so errors in it stay silent.
        return Eval(out.Get<bool>() ? node.b : node.c, out);
    default: {
        // Literal operands are read in place: most binary nodes have one.
        const ExpressionNode& left = expression.nodes[static_cast<std::size_t>(node.a)];
        if (left.op == ExpressionOp::LITERAL)
            out = expression.literals[static_cast<std::size_t>(left.a)];
        else if (!Eval(node.a, out))
            return false;
        // The right operand needs its own value because out already holds the left one.
        ExpressionValue right;
        const ExpressionNode& second = expression.nodes[static_cast<std::size_t>(node.b)];
        if (second.op == ExpressionOp::LITERAL)
            right = expression.literals[static_cast<std::size_t>(second.a)];
        else if (!Eval(node.b, right))
            return false;
        return Binary(index, node.op, out, right);
    }
    }
}

// Negates in place; index serves only to give an error its column.
bool ExpressionEvaluation::Negate(int index, ExpressionValue& out) {
    switch (out.Type()) {
    case ExpressionType::INT32: {
        const std::int32_t v = out.Get<std::int32_t>();
        // The lowest int32 has no positive counterpart in 32 bits, so -2147483648 widens and
        // becomes the int64 2147483648.
        if (v == std::numeric_limits<std::int32_t>::min())
            out.Set(-std::int64_t{v});
        else
            out.Set(-v);
        return true;
    }
    case ExpressionType::INT64:
        // There is no wider integer kind to move to, so here the overflow is an error.
        if (out.Get<std::int64_t>() == std::numeric_limits<std::int64_t>::min())
            return Fail(index, "Integer overflow in '-'");
        out.Set(-out.Get<std::int64_t>());
        return true;
    case ExpressionType::FLOAT:
        out.Set(-out.Get<float>());
        return true;
    case ExpressionType::DOUBLE:
        out.Set(-out.Get<double>());
        return true;
    case ExpressionType::VECTOR2:
        out.Set(-out.Get<glm::vec2>());
        return true;
    case ExpressionType::VECTOR3:
        out.Set(-out.Get<glm::vec3>());
        return true;
    default:
        return Fail(index, "Cannot apply '-' to " + out.TypeName());
    }
}

bool ExpressionEvaluation::Binary(int index, ExpressionOp op, ExpressionValue& left,
                                  const ExpressionValue& right) {
    // Floating arithmetic inline, with Arithmetic's typing: a double on either side makes a double,
    // otherwise a float on either side a float.
    const ExpressionType lt = left.Type(), rt = right.Type();
    // The range test relies on ExpressionOp listing ADD to MODULO without gaps. Pairs of integers
    // pass through to Arithmetic, which checks for zero divisors and overflow.
    if (op >= ExpressionOp::ADD && op <= ExpressionOp::MODULO && left.IsNumber() && right.IsNumber()) {
        double a = 0, b = 0;
        if (lt == ExpressionType::DOUBLE || rt == ExpressionType::DOUBLE) {
            left.ToDouble(a);
            right.ToDouble(b);
            left.Set(FloatOp<double>(op, a, b));
            return true;
        }
        if (lt == ExpressionType::FLOAT || rt == ExpressionType::FLOAT) {
            left.ToDouble(a);
            right.ToDouble(b);
            left.Set(FloatOp<float>(op, static_cast<float>(a), static_cast<float>(b)));
            return true;
        }
    }
    // Also rests on the enum order, with the comparisons after the arithmetic operators. left is
    // passed as operand and as result, so Compare and Arithmetic must finish reading it before
    // they write. Both look the operator up again from the node at index, which therefore has to
    // match op.
    if (op >= ExpressionOp::LESS) return Compare(index, left, right, left);
    return Arithmetic(index, left, right, left);
}

namespace detail {

// The operand stack of one run: slot 0 is the caller's result, the others live in this frame and
// are built only as deep as the program reaches.
class StepStack {
public:
    // depth may not exceed MAX_STACK_DEPTH, the size of both arrays. Values are built in raw
    // storage by placement new, so a shallow program does not pay for constructing twelve of them.
    StepStack(ExpressionValue& result, int depth) : count(depth) {
        slots[0] = &result;
        for (int i = 1; i < count; ++i)
            slots[i] = new (&storage[i]) ExpressionValue();
    }
    // Ends exactly the values that the constructor built; slot 0 belongs to the caller and is left
    // alone.
    ~StepStack() {
        for (int i = 1; i < count; ++i)
            slots[i]->~ExpressionValue();
    }
    // slots points into this object's own storage, so a copy would refer to the original's values.
    StepStack(const StepStack&) = delete;
    StepStack& operator=(const StepStack&) = delete;

    ExpressionValue& operator[](int i) { return *slots[i]; }

private:
    // Raw bytes with the size and alignment of a value, so that no constructor runs until one is
    // placed there.
    struct alignas(ExpressionValue) Slot {
        unsigned char bytes[sizeof(ExpressionValue)];
    };
    int count;
    ExpressionValue* slots[Expression::MAX_STACK_DEPTH];
    Slot storage[Expression::MAX_STACK_DEPTH];
};

// An operand of an arithmetic run: one of the four number kinds, nothing else.
struct Number {
    ExpressionType type;
    // type tells which member is live. Code that changes the kind of a number must read the old
    // value before it changes type.
    union {
        std::int32_t i;
        std::int64_t l;
        float f;
        double d;
    };
};

} // namespace detail

namespace {

using detail::Number;

// On false out.type has already been overwritten, so out should be a slot whose old content is no
// longer needed.
bool ToNumber(const ExpressionValue& value, Number& out) {
    out.type = value.Type();
    switch (out.type) {
    case ExpressionType::INT32:
        out.i = value.Get<std::int32_t>();
        return true;
    case ExpressionType::INT64:
        out.l = value.Get<std::int64_t>();
        return true;
    case ExpressionType::FLOAT:
        out.f = value.Get<float>();
        return true;
    case ExpressionType::DOUBLE:
        out.d = value.Get<double>();
        return true;
    default:
        return false;
    }
}

void Store(const Number& number, ExpressionValue& out) {
    switch (number.type) {
    case ExpressionType::INT32:
        out.Set(number.i);
        break;
    case ExpressionType::INT64:
        out.Set(number.l);
        break;
    case ExpressionType::FLOAT:
        out.Set(number.f);
        break;
    // Everything else is taken as a double, which holds as long as the number was filled by a
    // successful ToNumber or by arithmetic.
    default:
        out.Set(number.d);
        break;
    }
}

// As ExpressionValue::ToDouble.
double AsDouble(const Number& number) {
    switch (number.type) {
    case ExpressionType::INT32:
        return number.i;
    // Magnitudes above 2^53 may round here, which is why pairs of integers are combined through
    // Wide instead.
    case ExpressionType::INT64:
        return static_cast<double>(number.l);
    case ExpressionType::FLOAT:
        return number.f;
    default:
        return number.d;
    }
}

std::int64_t Wide(const Number& number) {
    return number.type == ExpressionType::INT32 ? std::int64_t{number.i} : number.l;
}

} // namespace

bool ExpressionEvaluation::Run(ExpressionValue& out) {
    // An empty program means the tree was not flattened, so the recursive walk does the whole job.
    if (expression.program.empty()) return Eval(expression.root, out);
    if (expression.arithmetic) return RunArithmetic(out);
    detail::StepStack stack(out, expression.stackDepth);
    // top is the index of the highest filled slot, so -1 stands for an empty stack.
    return RunSteps(stack, -1, 0);
}

// Runs the program from step from, with slots 0 to top already filled, so that a run begun
// elsewhere can be continued. For the steps NAME a, NAME b, BINARY_LITERAL * 2, BINARY +, top goes
// 0, 1, 1, 0, and the result ends in slot 0, which is the caller's out.
bool ExpressionEvaluation::RunSteps(detail::StepStack& stack, int top, std::size_t from) {
    const std::vector<ExpressionStep>& program = expression.program;
    for (std::size_t k = from; k < program.size(); ++k) {
        const ExpressionStep& step = program[k];
        switch (step.kind) {
        case ExpressionStepKind::LITERAL:
            stack[++top] = expression.literals[static_cast<std::size_t>(step.operand)];
            break;
        case ExpressionStepKind::NAME: {
            ExpressionValue& value = stack[++top];
            // The slot may still hold an operand popped earlier, which must not pass for the
            // host's answer.
            value.SetNone();
            host.OnParameter(expression.names[static_cast<std::size_t>(step.operand)], value);
            if (failed) return false;
            break;
        }
        case ExpressionStepKind::TREE:
            if (!Eval(step.node, stack[++top])) return false;
            break;
        case ExpressionStepKind::NEGATE:
            if (!Negate(step.node, stack[top])) return false;
            break;
        case ExpressionStepKind::BINARY:
            // Popping only lowers top; the right operand stays readable one slot above until a
            // later push overwrites it.
            --top;
            if (!Binary(step.node, step.op, stack[top], stack[top + 1])) return false;
            break;
        case ExpressionStepKind::BINARY_LITERAL:
            if (!Binary(step.node, step.op, stack[top],
                        expression.literals[static_cast<std::size_t>(step.operand)]))
                return false;
            break;
        }
    }
    return true;
}

// The bare-number twin of the integer branch in Arithmetic: both must agree on zero divisors,
// overflow and the width of the result.
bool ExpressionEvaluation::CombineIntegers(int node, ExpressionOp op, Number& left, const Number& right) {
    const std::int64_t a = Wide(left), b = Wide(right);
    if ((op == ExpressionOp::DIVIDE || op == ExpressionOp::MODULO) && b == 0)
        return Fail(node, "Division by zero");
    std::int64_t v = 0;
    if (!IntegerOp(op, a, b, v)) return Fail(node, std::string("Integer overflow in '") + OpText(op) + "'");
    // Both types are read before left is overwritten. Two int32 values 2147483647 + 1 give the
    // int64 2147483648, and an int64 5 + 3 stays an int64 although 8 would fit in 32 bits.
    const bool wide = left.type == ExpressionType::INT64 || right.type == ExpressionType::INT64;
    if (!wide && v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max()) {
        left.i = static_cast<std::int32_t>(v);
        left.type = ExpressionType::INT32;
    } else {
        left.l = v;
        left.type = ExpressionType::INT64;
    }
    return true;
}

// The same typing as Binary and Arithmetic give two numbers: a double on either side makes a
// double, else a float on either side a float, else 64-bit integer arithmetic whose result is an
// int32 when both were and it fits.
bool ExpressionEvaluation::RunArithmetic(ExpressionValue& out) {
    const std::vector<ExpressionStep>& program = expression.program;
    Number stack[Expression::MAX_STACK_DEPTH];
    int top = -1;
    // One value receives the answer for each name in turn, so it is cleared before every request.
    ExpressionValue named;
    // Floating arithmetic inline; integers, which can fail, out of line.
    const auto combine = [this](int node, ExpressionOp op, Number& left, const Number& right) {
        if (left.type == ExpressionType::DOUBLE || right.type == ExpressionType::DOUBLE) {
            // The result is stored before type changes, because AsDouble(left) still needs the old
            // type to pick the right union member.
            left.d = FloatOp<double>(op, AsDouble(left), AsDouble(right));
            left.type = ExpressionType::DOUBLE;
            return true;
        }
        if (left.type == ExpressionType::FLOAT || right.type == ExpressionType::FLOAT) {
            left.f =
                FloatOp<float>(op, static_cast<float>(AsDouble(left)), static_cast<float>(AsDouble(right)));
            left.type = ExpressionType::FLOAT;
            return true;
        }
        return CombineIntegers(node, op, left, right);
    };
    for (std::size_t k = 0; k < program.size(); ++k) {
        const ExpressionStep& step = program[k];
        switch (step.kind) {
        case ExpressionStepKind::LITERAL:
            // The return value can be ignored because an arithmetic program has only numeric
            // literals.
            ToNumber(expression.literals[static_cast<std::size_t>(step.operand)], stack[++top]);
            break;
        case ExpressionStepKind::NAME:
            named.SetNone();
            host.OnParameter(expression.names[static_cast<std::size_t>(step.operand)], named);
            if (failed) return false;
            // Written one slot above top without raising it, so on failure the operands below are
            // intact and ready to be handed over.
            if (!ToNumber(named, stack[top + 1])) {
                // A name that is no number: the rest runs on full values, from where this one stands.
                detail::StepStack full(out, expression.stackDepth);
                // Operands computed so far are copied to the full stack at the same positions,
                // which keeps the depth bookkeeping valid.
                for (int i = 0; i <= top; ++i)
                    Store(stack[i], full[i]);
                // Step k is finished once its value is in place, so the run resumes at k + 1 and
                // the host is not asked for this name twice. With s a string, 1 + 2 + s hands over
                // the int32 3 and s, and RunSteps does the last addition.
                full[top + 1] = std::move(named);
                return RunSteps(full, top + 1, k + 1);
            }
            ++top;
            break;
        case ExpressionStepKind::NEGATE: {
            Number& value = stack[top];
            if (value.type == ExpressionType::INT32) {
                // Same widening as in Negate, so both routes give the same type for the lowest
                // int32.
                if (value.i == std::numeric_limits<std::int32_t>::min()) {
                    value.l = -std::int64_t{value.i};
                    value.type = ExpressionType::INT64;
                } else {
                    value.i = -value.i;
                }
            } else if (value.type == ExpressionType::INT64) {
                if (value.l == std::numeric_limits<std::int64_t>::min())
                    return Fail(step.node, "Integer overflow in '-'");
                value.l = -value.l;
            } else if (value.type == ExpressionType::FLOAT) {
                value.f = -value.f;
            } else {
                value.d = -value.d;
            }
            break;
        }
        case ExpressionStepKind::BINARY:
            --top;
            if (!combine(step.node, step.op, stack[top], stack[top + 1])) return false;
            break;
        case ExpressionStepKind::BINARY_LITERAL: {
            // A literal operand is converted into a local and takes no stack slot, so top stays
            // where it is.
            Number right{ExpressionType::NONE, {}};
            ToNumber(expression.literals[static_cast<std::size_t>(step.operand)], right);
            if (!combine(step.node, step.op, stack[top], right)) return false;
            break;
        }
        case ExpressionStepKind::TREE: {
            // Compile leaves subtrees out of arithmetic programs; were one there, full values take it.
            detail::StepStack full(out, expression.stackDepth);
            for (int i = 0; i <= top; ++i)
                Store(stack[i], full[i]);
            // Resumes at k and not k + 1, since this step has not been carried out yet.
            return RunSteps(full, top, k);
        }
        }
    }
    // out is written only once the whole run has succeeded or been handed over, so a failure
    // within this loop leaves it as it was.
    Store(stack[0], out);
    return true;
}

bool ExpressionEvaluation::Arithmetic(int index, ExpressionValue& l, const ExpressionValue& r,
                                      ExpressionValue& out) {
    const ExpressionOp op = expression.nodes[static_cast<std::size_t>(index)].op;
    const ExpressionType lt = l.Type(), rt = r.Type();
    if (lt == ExpressionType::DOUBLE && rt == ExpressionType::DOUBLE) {
        out.Set(FloatOp<double>(op, l.Get<double>(), r.Get<double>()));
        return true;
    }
    if (l.IsInteger() && r.IsInteger()) {
        const std::int64_t a = Wide(l), b = Wide(r);
        // Tested before IntegerOp, where a zero divisor would be undefined behavior. Floating
        // operands do not come this way and follow FloatOp.
        if ((op == ExpressionOp::DIVIDE || op == ExpressionOp::MODULO) && b == 0)
            return Fail(index, "Division by zero");
        std::int64_t v = 0;
        if (!IntegerOp(op, a, b, v))
            return Fail(index, std::string("Integer overflow in '") + OpText(op) + "'");
        const bool wide = lt == ExpressionType::INT64 || rt == ExpressionType::INT64;
        if (!wide && v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
            out.Set(static_cast<std::int32_t>(v));
        else
            out.Set(v);
        return true;
    }
    if (l.IsNumber() && r.IsNumber()) {
        double a = 0, b = 0;
        l.ToDouble(a);
        r.ToDouble(b);
        // float with float or an integer stays float; a double on either side makes a double.
        if (lt != ExpressionType::DOUBLE && rt != ExpressionType::DOUBLE)
            out.Set(FloatOp<float>(op, static_cast<float>(a), static_cast<float>(b)));
        else
            out.Set(FloatOp<double>(op, a, b));
        return true;
    }
    // One string operand is enough, and the other is converted to text: 1 + "a" joins both texts
    // in operand order. The text is completed before Set, because out may be the left operand.
    if (op == ExpressionOp::ADD && (lt == ExpressionType::STRING || rt == ExpressionType::STRING)) {
        std::string text = l.ToText();
        text += r.ToText();
        out.Set(std::move(text));
        return true;
    }
    // Each helper declines without touching out, so they can be tried in turn and the operands are
    // still whole for the message below.
    if (VectorOp<glm::vec2>(op, l, r, out) || VectorOp<glm::vec3>(op, l, r, out) || ColorOp(op, l, r, out))
        return true;
    return Fail(index,
                std::string("Cannot apply '") + OpText(op) + "' to " + l.TypeName() + " and " + r.TypeName());
}

// Equality accepts operands of different kinds and leaves the verdict to the value's own ==, while
// ordering needs two numbers or two strings and fails otherwise. out may be the left operand, so
// it is written last.
bool ExpressionEvaluation::Compare(int index, const ExpressionValue& l, const ExpressionValue& r,
                                   ExpressionValue& out) {
    const ExpressionOp op = expression.nodes[static_cast<std::size_t>(index)].op;
    if (op == ExpressionOp::EQUAL || op == ExpressionOp::NOT_EQUAL) {
        const bool equal = l == r;
        out.Set(op == ExpressionOp::EQUAL ? equal : !equal);
        return true;
    }
    int order = 0;
    // Integers are compared as integers because a double would merge neighbours: 9007199254740993
    // and 9007199254740992 become equal there.
    if (l.IsInteger() && r.IsInteger()) {
        const std::int64_t a = Wide(l), b = Wide(r);
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (l.IsNumber() && r.IsNumber()) {
        double a = 0, b = 0;
        l.ToDouble(a);
        r.ToDouble(b);
        // NaN is unordered, so all four ordering operators answer false. Without this test order
        // would stay 0, and <= and >= would answer true.
        if (std::isnan(a) || std::isnan(b)) return (out.Set(false)), true;
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else if (l.Is<std::string>() && r.Is<std::string>()) {
        // Strings are ordered character by character and not by numeric value, so "10" comes
        // before "9".
        const int c = l.Get<std::string>().compare(r.Get<std::string>());
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        return Fail(index, std::string("Cannot compare ") + l.TypeName() + " and " + r.TypeName() +
                               " with '" + OpText(op) + "'");
    }
    bool result = false;
    switch (op) {
    case ExpressionOp::LESS:
        result = order < 0;
        break;
    case ExpressionOp::LESS_EQUAL:
        result = order <= 0;
        break;
    case ExpressionOp::GREATER:
        result = order > 0;
        break;
    // Only >= is left, since equality returned above and the other three have their own cases.
    default:
        result = order >= 0;
        break;
    }
    out.Set(result);
    return true;
}

// Offers the call to the host first and turns to the builtins only if the host neither answered
// nor declined. A host can therefore replace a builtin such as Min by setting its own result.
bool ExpressionEvaluation::Call(int index, ExpressionValue& out) {
    const ExpressionNode& node = expression.nodes[static_cast<std::size_t>(index)];
    const std::string& name = expression.names[static_cast<std::size_t>(node.a)];
    ExpressionCall call(*this, index, node.c);
    host.OnFunction(name, call);
    // Checked before the result: if an argument failed while the host evaluated it, that error
    // counts even if the host set a result anyway.
    if (failed) return false;
    if (call.HasResult()) {
        out = std::move(call.Result());
        return true;
    }
    if (call.Failed()) {
        // The host's own message is used as it stands, without a column; only the standard text
        // goes through Fail, which appends one.
        if (!call.FailureMessage().empty()) {
            failed = true;
            error = call.FailureMessage();
            return false;
        }
        return Fail(index, "Function " + name + " failed");
    }
    std::string why;
    // The same call object is passed on, so arguments the host has already evaluated are not
    // evaluated again.
    if (!ExpressionBuiltins::TryCompute(name, call, why))
        return Fail(index, "Function " + name + " not found");
    // An argument that failed inside the builtin leaves why empty and its error already recorded,
    // so the flag has to be tested before why.
    if (failed) return false;
    if (!why.empty()) return Fail(index, why);
    out = std::move(call.Result());
    return true;
}

// Evaluates the owner into out and then replaces it with the member's value. If no case matches,
// out still holds the owner, which the error at the end needs for its type name.
bool ExpressionEvaluation::Member(int index, ExpressionValue& out) {
    const ExpressionNode& node = expression.nodes[static_cast<std::size_t>(index)];
    const std::string& member = expression.names[static_cast<std::size_t>(node.b)];
    if (!Eval(node.a, out)) return false;
    const auto component = [&](float value) {
        out.Set(value);
        return true;
    };
    switch (out.Type()) {
    case ExpressionType::VECTOR2: {
        // Copied out, since setting a component replaces the vector held in out.
        const glm::vec2 v = out.Get<glm::vec2>();
        if (member == "x") return component(v.x);
        if (member == "y") return component(v.y);
        break;
    }
    case ExpressionType::VECTOR3: {
        const glm::vec3 v = out.Get<glm::vec3>();
        if (member == "x") return component(v.x);
        if (member == "y") return component(v.y);
        if (member == "z") return component(v.z);
        break;
    }
    case ExpressionType::COLOR: {
        const Color c = out.Get<Color>();
        if (member == "r") return component(c.r);
        if (member == "g") return component(c.g);
        if (member == "b") return component(c.b);
        if (member == "a") return component(c.a);
        break;
    }
    case ExpressionType::STRING:
        if (member == "Length") {
            // size counts bytes, so a character stored as several bytes in UTF-8 adds more than
            // one to Length.
            out.Set(static_cast<std::int32_t>(out.Get<std::string>().size()));
            return true;
        }
        break;
    case ExpressionType::OBJECT: {
        // A local variant keeps what the instance refers to apart from out, which is overwritten
        // with the property's value.
        const rttr::variant holder = out.Object();
        if (Object* object = ExpressionObjects::ToObject(holder)) {
            const rttr::instance instance(object);
            // Looks the property up on the object's actual class as rttr reports it, so members of
            // a derived class are found through a base pointer.
            const rttr::property property = instance.get_derived_type().get_property(member);
            if (property.is_valid()) {
                out = ExpressionValue::FromVariant(property.get_value(instance));
                return true;
            }
        } else {
            // Values that ToObject does not resolve to an Object are reflected directly through
            // the variant.
            const rttr::instance instance(holder);
            const rttr::property property = instance.get_derived_type().get_property(member);
            if (property.is_valid()) {
                out = ExpressionValue::FromVariant(property.get_value(instance));
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return Fail(index, "No member " + member + " on " + out.TypeName());
}

} // namespace platform
