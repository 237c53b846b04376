/*
 * Flattens an expression's node tree into a list of steps for a small value stack, and evaluates
 * expressions against a host. Compile must run again whenever the nodes, literals or root change,
 * because steps refer to them by index. Each Evaluate call builds its own ExpressionEvaluation, so
 * no running state is kept in the expression.
 */
#include "platform/expr/Expression.h"

#include "platform/expr/ExpressionEvaluation.h"

namespace platform {

Result<ExpressionValue> Expression::Evaluate(IExpressionHost& host) const {
    ExpressionEvaluation evaluation(*this, host);
    ExpressionValue out;
    if (!evaluation.Run(out)) return MakeError(evaluation.Error());
    return out;
}

// Writes into the caller's value and touches error just on failure, so a caller can keep reusing
// both.
bool Expression::Evaluate(IExpressionHost& host, ExpressionValue& out, std::string& error) const {
    ExpressionEvaluation evaluation(*this, host);
    if (evaluation.Run(out)) return true;
    error = evaluation.Error();
    return false;
}

void Expression::Compile() {
    program.clear();
    int deepest = 0;
    CompileNode(root, 1, deepest);
    // Too deep for the stack: the program is dropped whole and its memory released, leaving a
    // stack depth of 0 and arithmetic false.
    if (deepest > MAX_STACK_DEPTH) {
        program.clear();
        program.shrink_to_fit();
        deepest = 0;
    }
    stackDepth = deepest;
    // Stays true just when literals are numbers, binary steps are arithmetic and there is no TREE
    // step. NAME steps do not clear it, so it promises nothing about the type a name yields.
    arithmetic = !program.empty();
    for (const ExpressionStep& step : program) {
        switch (step.kind) {
        case ExpressionStepKind::LITERAL:
        case ExpressionStepKind::BINARY_LITERAL:
            if (!literals[static_cast<std::size_t>(step.operand)].IsNumber()) arithmetic = false;
            break;
        case ExpressionStepKind::TREE:
            arithmetic = false;
            break;
        default:
            break;
        }
        // Needs ADD to MODULO to stay contiguous in ExpressionOp, with no other kind of operator
        // between them.
        if (step.kind == ExpressionStepKind::BINARY || step.kind == ExpressionStepKind::BINARY_LITERAL)
            if (step.op < ExpressionOp::ADD || step.op > ExpressionOp::MODULO) arithmetic = false;
    }
}

// Emits the steps that leave node's value in stack slot `depth` (1-based), recording the deepest
// slot any step touches.
void Expression::CompileNode(std::int32_t index, int depth, int& deepest) {
    if (depth > deepest) deepest = depth;
    const ExpressionNode& node = nodes[static_cast<std::size_t>(index)];
    ExpressionStep step;
    step.op = node.op;
    step.node = index;
    switch (node.op) {
    case ExpressionOp::LITERAL:
        step.kind = ExpressionStepKind::LITERAL;
        step.operand = node.a;
        break;
    case ExpressionOp::NAME:
        step.kind = ExpressionStepKind::NAME;
        step.operand = node.a;
        break;
    case ExpressionOp::NEGATE:
        CompileNode(node.a, depth, deepest);
        step.kind = ExpressionStepKind::NEGATE;
        break;
    case ExpressionOp::ADD:
    case ExpressionOp::SUBTRACT:
    case ExpressionOp::MULTIPLY:
    case ExpressionOp::DIVIDE:
    case ExpressionOp::MODULO:
    case ExpressionOp::LESS:
    case ExpressionOp::LESS_EQUAL:
    case ExpressionOp::GREATER:
    case ExpressionOp::GREATER_EQUAL:
    case ExpressionOp::EQUAL:
    case ExpressionOp::NOT_EQUAL: {
        // The left result stays in slot depth while the right one is built above it. For a + b * c
        // the slots are 1, 2 and 3, so deepest is 3; (a + b) + c needs just 2.
        CompileNode(node.a, depth, deepest);
        const ExpressionNode& right = nodes[static_cast<std::size_t>(node.b)];
        // A literal on the right is folded into the step and takes no slot: a + 1 becomes NAME,
        // BINARY_LITERAL with a depth of 1.
        if (right.op == ExpressionOp::LITERAL) {
            step.kind = ExpressionStepKind::BINARY_LITERAL;
            step.operand = right.a;
        } else {
            CompileNode(node.b, depth + 1, deepest);
            step.kind = ExpressionStepKind::BINARY;
        }
        break;
    }
    default:
        // Operators without a case above become one step holding the node index; their children
        // are not compiled.
        step.kind = ExpressionStepKind::TREE;
        break;
    }
    // Pushed after the operands, which gives the postfix order the stack needs.
    program.push_back(step);
}

} // namespace platform
