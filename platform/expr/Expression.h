#pragma once
// A parsed expression: a compact tree in one array, evaluated as often as needed against a host
// that answers its names and function calls. Made by ExpressionParser; immutable afterwards, so
// one parse may be evaluated re-entrantly (a name whose value is itself an expression).

#include "platform/core/Result.h"
#include "platform/expr/ExpressionValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class IExpressionHost;
namespace detail {
class ExpressionBuilder;
}

enum class ExpressionOp : std::uint8_t {
    LITERAL, // literals[a]
    NAME,    // names[a]
    CALL,    // names[a], arguments callArguments[b .. b + c)
    MEMBER,  // node a, member names[b]
    NEGATE,  // node a
    NOT,     // node a
    ADD,     // nodes a, b
    SUBTRACT,
    MULTIPLY,
    DIVIDE,
    MODULO,
    LESS,
    LESS_EQUAL,
    GREATER,
    GREATER_EQUAL,
    EQUAL,
    NOT_EQUAL,
    AND,         // nodes a, b; b only when a is true
    OR,          // nodes a, b; b only when a is false
    CONDITIONAL, // node a ? node b : node c
};

struct ExpressionNode {
    ExpressionOp op = ExpressionOp::LITERAL;
    std::uint16_t column = 0; // 1-based column of the node's token in the text, for error texts
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};

// One step of the flat form of a tree: the same nodes in evaluation order, reading operands from
// a small stack, so the common arithmetic on names and literals needs no recursion.
enum class ExpressionStepKind : std::uint8_t {
    LITERAL,        // push literals[operand]
    NAME,           // push the host's value of names[operand]
    TREE,           // push the value of the subtree at node (calls, members, logic, conditionals)
    NEGATE,         // negate the top, as node does
    BINARY,         // pop the right operand and combine it into the new top, as node does
    BINARY_LITERAL, // combine literals[operand] into the top, as node does
};

struct ExpressionStep {
    ExpressionStepKind kind = ExpressionStepKind::LITERAL;
    ExpressionOp op = ExpressionOp::LITERAL;
    std::int32_t node = 0;
    std::int32_t operand = 0;
};

class Expression {
public:
    // Deeper operand stacks than this keep to the tree walk; the stack lives on the caller's frame.
    static constexpr int MAX_STACK_DEPTH = 12;

    // Evaluates against `host`. An error says what failed and at which column.
    Result<ExpressionValue> Evaluate(IExpressionHost& host) const;
    // The same without a result object, for callers on a hot path: false with `error` set on failure.
    bool Evaluate(IExpressionHost& host, ExpressionValue& out, std::string& error) const;

    const std::string& Text() const { return text; }

private:
    friend class detail::ExpressionBuilder;
    friend class ExpressionEvaluation;
    friend class ExpressionCall;

    std::string text;
    std::vector<ExpressionNode> nodes;
    std::vector<ExpressionValue> literals;
    std::vector<std::string> names;
    std::vector<std::int32_t> callArguments;
    std::int32_t root = 0;

    // Built once after the parse; empty when the tree needs a deeper stack than MAX_STACK_DEPTH.
    void Compile();
    void CompileNode(std::int32_t index, int depth, int& deepest);
    std::vector<ExpressionStep> program;
    int stackDepth = 0;
    // Whether the program is arithmetic on numbers only (numeric literals, names, negation and
    // + - * / %): such a run keeps its operands as bare numbers for as long as the names answer
    // numbers, and falls back to full values at the first that does not.
    bool arithmetic = false;
};

} // namespace platform
