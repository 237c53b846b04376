// The expression language. One text is one expression:
//
//   expression  := conditional
//   conditional := or [ "?" expression ":" conditional ]
//   or          := and { "||" and }
//   and         := equality { "&&" equality }
//   equality    := relation { ( "==" | "!=" ) relation }
//   relation    := additive { ( "<" | "<=" | ">" | ">=" ) additive }
//   additive    := term { ( "+" | "-" ) term }
//   term        := unary { ( "*" | "/" | "%" ) unary }
//   unary       := ( "-" | "+" | "!" ) unary | postfix
//   postfix     := primary { "." identifier }
//   primary     := number | text | "true" | "false" | "null"
//                | name [ "(" [ expression { "," expression } ] ")" ]
//                | "(" expression ")"
//   number      := digits [ "." digits ] [ ( "e" | "E" ) [ "+" | "-" ] digits ] [ "f" | "F" ]
//   name        := ( letter | "_" | "$" ) { letter | digit | "_" | "$" | "." }
//   text        := '"' { char | escape } '"' | "'" { char | escape } "'"
//   escape      := "\\" ( '"' | "'" | "\\" | "n" | "t" )
//
// Literals: whole numbers are 32-bit integers (64-bit when they do not fit), numbers with a
// fraction or an exponent are 64-bit floats, an "f" suffix makes a 32-bit float. A name is taken
// whole, dots and a leading "$" included, so "target.localPosition" and "$Delay1.time" reach the
// host as one name; the host resolves their paths. A name directly followed by "(" is a call.
// Members of other values (a call's result, a parenthesised expression) are read with ".".
// Binary operators associate to the left, the conditional to the right; "&&", "||" and "?:"
// evaluate only the operand they need. Spaces and tabs separate tokens and are otherwise ignored.

#include "platform/expr/ExpressionParser.h"

#include "platform/expr/ExpressionCall.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {
namespace {

// Plain ASCII ranges keep the result independent of the locale.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNamePart(char c) {
    return IsNameStart(c) || IsDigit(c) || c == '.';
}

} // namespace

namespace detail {

// The recursive-descent parser of the grammar above, one method per rule.
class ExpressionBuilder {
public:
    ExpressionBuilder(std::string_view text, Expression& out) : text(text), out(out) {}

    // Expr stops at the first token it can't use, so leftover text is an error here: "1 2" gives
    // "Unexpected '2' at column 3".
    bool Run() {
        out.text = std::string(text);
        if (!Expr(out.root)) return false;
        SkipSpace();
        if (pos < text.size()) return Fail(pos, "Unexpected " + Describe(pos));
        // Runs only once the whole text is accepted, so it works on a complete tree with its root
        // set.
        out.Compile();
        return true;
    }

    std::string error;

private:
    // Keeps the first error only, since that one is nearest the cause. Returns false so that
    // callers can report and leave in one statement.
    bool Fail(std::size_t at, std::string what) {
        if (error.empty()) error = what + " at column " + std::to_string(at + 1);
        return false;
    }

    std::string Describe(std::size_t at) const {
        if (at >= text.size()) return "end of expression";
        std::string quoted = "'";
        quoted += text[at];
        quoted += '\'';
        return quoted;
    }

    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
    }

    // Matches a bare prefix, so callers must try "<=" before "<". Spaces are consumed even when
    // the token doesn't match, which is why a position taken for an error or a node follows its
    // own SkipSpace. At the end of the text substr gives an empty view, and nothing matches.
    bool Accept(std::string_view token) {
        SkipSpace();
        if (text.substr(pos, token.size()) != token) return false;
        pos += token.size();
        return true;
    }
    // A one-character operator that is not the start of a two-character one ("<" but not "<=").
    bool AcceptSingle(char c, char notFollowedBy) {
        SkipSpace();
        if (pos >= text.size() || text[pos] != c) return false;
        if (pos + 1 < text.size() && text[pos + 1] == notFollowedBy) return false;
        ++pos;
        return true;
    }

    // Appends a node and returns its index. Operands are added before the node that uses them, so
    // children have lower indexes than their parent. The meaning of a, b and c depends on op: node
    // indexes for operators, an index into literals or names for leaves.
    std::int32_t Add(ExpressionOp op, std::size_t column, std::int32_t a = 0, std::int32_t b = 0,
                     std::int32_t c = 0) {
        ExpressionNode node;
        node.op = op;
        // Columns are 1-based. The text limit of 4096 characters keeps them well inside 16 bits.
        node.column = static_cast<std::uint16_t>(column + 1);
        node.a = a;
        node.b = b;
        node.c = c;
        out.nodes.push_back(node);
        return static_cast<std::int32_t>(out.nodes.size() - 1);
    }

    // Equal names share one index, so "a + a" stores "a" once but still makes two NAME nodes. The
    // linear search stays short because the text length is limited.
    std::int32_t Name(std::string name) {
        for (std::size_t i = 0; i < out.names.size(); ++i)
            if (out.names[i] == name) return static_cast<std::int32_t>(i);
        out.names.push_back(std::move(name));
        return static_cast<std::int32_t>(out.names.size() - 1);
    }

    std::int32_t Literal(ExpressionValue value, std::size_t column) {
        out.literals.push_back(std::move(value));
        return Add(ExpressionOp::LITERAL, column, static_cast<std::int32_t>(out.literals.size() - 1));
    }

    // Guards every recursion of the grammar.
    struct Nest {
        ExpressionBuilder& p;
        bool ok;
        // Counts the level even when it is refused, because the destructor takes it back in either
        // case. Level 64 is accepted and level 65 fails.
        explicit Nest(ExpressionBuilder& parser)
            : p(parser), ok(++parser.depth <= ExpressionParser::MAX_NESTING_DEPTH) {}
        ~Nest() { --p.depth; }
    };
    bool TooDeep() {
        return Fail(pos, "Expression nested deeper than " +
                             std::to_string(ExpressionParser::MAX_NESTING_DEPTH) + " levels");
    }

    // Entry for the whole text, for parentheses, call arguments and both branches of a
    // conditional. Without a "?" it passes on the node of Or unchanged.
    bool Expr(std::int32_t& node) {
        Nest nest(*this);
        if (!nest.ok) return TooDeep();
        if (!Or(node)) return false;
        SkipSpace();
        const std::size_t at = pos;
        if (!Accept("?")) return true;
        std::int32_t whenTrue = 0, whenFalse = 0;
        if (!Expr(whenTrue)) return false;
        if (!Accept(":"))
            return Fail(pos, "Expected ':' of the '?' at column " + std::to_string(at + 1) + ", found " +
                                 Describe(pos));
        // Recursing for the last branch makes the conditional associate to the right: "a ? b : c ?
        // d : e" reads as "a ? b : (c ? d : e)". Each further link of such a chain costs a nesting
        // level.
        if (!Expr(whenFalse)) return false;
        // The old value of node, the condition, is read as an operand before the new index
        // replaces it.
        node = Add(ExpressionOp::CONDITIONAL, at, node, whenTrue, whenFalse);
        return true;
    }

    // Folds in a loop, so "a || b || c" becomes OR(OR(a, b), c) and a long chain uses no nesting
    // levels. The rules below down to Term work the same way, each calling the next tighter one
    // for its operands.
    bool Or(std::int32_t& node) {
        if (!And(node)) return false;
        for (;;) {
            SkipSpace();
            const std::size_t at = pos;
            if (!Accept("||")) return true;
            std::int32_t right = 0;
            if (!And(right)) return false;
            node = Add(ExpressionOp::OR, at, node, right);
        }
    }

    // Sits below Or, so "a || b && c" groups as OR(a, AND(b, c)).
    bool And(std::int32_t& node) {
        if (!Equality(node)) return false;
        for (;;) {
            SkipSpace();
            const std::size_t at = pos;
            if (!Accept("&&")) return true;
            std::int32_t right = 0;
            if (!Equality(right)) return false;
            node = Add(ExpressionOp::AND, at, node, right);
        }
    }

    bool Equality(std::int32_t& node) {
        if (!Relation(node)) return false;
        for (;;) {
            SkipSpace();
            // Taken before the operator is consumed, so the node's column points at the operator
            // and not at its right operand.
            const std::size_t at = pos;
            ExpressionOp op;
            // A single "=" matches neither token and is left for Run to refuse: "a = b" gives
            // "Unexpected '=' at column 3".
            if (Accept("=="))
                op = ExpressionOp::EQUAL;
            else if (Accept("!="))
                op = ExpressionOp::NOT_EQUAL;
            else
                return true;
            std::int32_t right = 0;
            if (!Relation(right)) return false;
            node = Add(op, at, node, right);
        }
    }

    bool Relation(std::int32_t& node) {
        if (!Additive(node)) return false;
        for (;;) {
            SkipSpace();
            const std::size_t at = pos;
            ExpressionOp op;
            // The two-character forms come first. Otherwise "a <= b" would be taken as "<"
            // followed by a stray "=".
            if (Accept("<="))
                op = ExpressionOp::LESS_EQUAL;
            else if (Accept(">="))
                op = ExpressionOp::GREATER_EQUAL;
            else if (Accept("<"))
                op = ExpressionOp::LESS;
            else if (Accept(">"))
                op = ExpressionOp::GREATER;
            else
                return true;
            std::int32_t right = 0;
            if (!Additive(right)) return false;
            node = Add(op, at, node, right);
        }
    }

    // Left association matters here: "7 - 2 - 1" becomes SUBTRACT(SUBTRACT(7, 2), 1), which is 4
    // and not 6.
    bool Additive(std::int32_t& node) {
        if (!Term(node)) return false;
        for (;;) {
            SkipSpace();
            const std::size_t at = pos;
            ExpressionOp op;
            if (Accept("+"))
                op = ExpressionOp::ADD;
            else if (Accept("-"))
                op = ExpressionOp::SUBTRACT;
            else
                return true;
            // A sign after the operator belongs to the operand, since Term reaches Unary: "1 - -2"
            // is SUBTRACT(1, NEGATE(2)).
            std::int32_t right = 0;
            if (!Term(right)) return false;
            node = Add(op, at, node, right);
        }
    }

    // Takes its operands from Unary, so "-2 * 3" is MULTIPLY(NEGATE(2), 3).
    bool Term(std::int32_t& node) {
        if (!Unary(node)) return false;
        for (;;) {
            SkipSpace();
            const std::size_t at = pos;
            ExpressionOp op;
            if (Accept("*"))
                op = ExpressionOp::MULTIPLY;
            else if (Accept("/"))
                op = ExpressionOp::DIVIDE;
            else if (Accept("%"))
                op = ExpressionOp::MODULO;
            else
                return true;
            std::int32_t right = 0;
            if (!Unary(right)) return false;
            node = Add(op, at, node, right);
        }
    }

    bool Unary(std::int32_t& node) {
        SkipSpace();
        const std::size_t at = pos;
        ExpressionOp op = ExpressionOp::NEGATE;
        bool plus = false;
        if (Accept("+"))
            plus = true;
        else if (Accept("-"))
            op = ExpressionOp::NEGATE;
        else if (AcceptSingle('!', '='))
            op = ExpressionOp::NOT;
        else
            return Postfix(node);
        // Taken only after an operator was found, so a plain operand costs no level, while a long
        // run such as "----1" is still bounded.
        Nest nest(*this);
        if (!nest.ok) return TooDeep();
        // A unary plus leaves no node; the operand's own node is returned.
        if (plus) return Unary(node);
        std::int32_t operand = 0;
        if (!Unary(operand)) return false;
        node = Add(op, at, operand);
        return true;
    }

    // Handles the dots that Primary did not take into a name. "a.b" is a single NAME, while
    // "f(x).y.z" becomes MEMBER(MEMBER(CALL, y), z).
    bool Postfix(std::int32_t& node) {
        if (!Primary(node)) return false;
        for (;;) {
            SkipSpace();
            const std::size_t at = pos;
            if (!Accept(".")) return true;
            SkipSpace();
            const std::size_t start = pos;
            // A "$" may not start a member name, though the loop below accepts it further in.
            if (pos >= text.size() || !IsNameStart(text[pos]) || text[pos] == '$')
                return Fail(pos, "Expected a member name after '.', found " + Describe(pos));
            // Stops at a dot, unlike the scan of a name in Primary, so that each member gets its
            // own node.
            while (pos < text.size() && (IsNameStart(text[pos]) || IsDigit(text[pos])))
                ++pos;
            node = Add(ExpressionOp::MEMBER, at, node, Name(std::string(text.substr(start, pos - start))));
        }
    }

    bool Primary(std::int32_t& node) {
        SkipSpace();
        const std::size_t at = pos;
        if (pos >= text.size()) return Fail(pos, "Expected a value, found end of expression");
        const char c = text[pos];
        if (IsDigit(c)) return Number(node);
        if (c == '"' || c == '\'') return Text(node);
        if (c == '(') {
            ++pos;
            // Parentheses only steer the grouping; the inner node is passed on and none is added
            // for them.
            if (!Expr(node)) return false;
            if (!Accept(")"))
                return Fail(pos, "Expected ')' closing the '(' at column " + std::to_string(at + 1) +
                                     ", found " + Describe(pos));
            return true;
        }
        if (!IsNameStart(c)) return Fail(pos, "Expected a value, found " + Describe(pos));
        while (pos < text.size() && IsNamePart(text[pos]))
            ++pos;
        // A dot at the end belongs to a member access that is still to come, not to the name.
        while (text[pos - 1] == '.')
            --pos;
        // For "a." the name is "a", and the dot goes back to Postfix, which then asks for a member
        // name. Stepping back can't run past the start, because the first character is not a dot.
        std::string name(text.substr(at, pos - at));
        // Compared with the whole name, dots included, so "null.x" and "trueish" remain ordinary
        // names for the host.
        if (name == "true") return (node = Literal(ExpressionValue(true), at)), true;
        if (name == "false") return (node = Literal(ExpressionValue(false), at)), true;
        if (name == "null") return (node = Literal(ExpressionValue(), at)), true;
        // Spaces may stand between a name and its "(", so "f (1)" is a call too.
        SkipSpace();
        if (pos < text.size() && text[pos] == '(') return Call(std::move(name), at, node);
        node = Add(ExpressionOp::NAME, at, Name(std::move(name)));
        return true;
    }

    // Expects pos on the "(". Arguments are gathered in a local array because nested calls append
    // to the same callArguments while this list is still being read.
    bool Call(std::string name, std::size_t at, std::int32_t& node) {
        ++pos; // "("
        std::int32_t arguments[ExpressionCall::MAX_ARGUMENTS];
        std::size_t count = 0;
        if (!Accept(")")) {
            for (;;) {
                // Checked before the next argument is parsed, so the array can't overflow.
                if (count == ExpressionCall::MAX_ARGUMENTS)
                    return Fail(pos, "More than " + std::to_string(ExpressionCall::MAX_ARGUMENTS) +
                                         " arguments in the call of " + name);
                // A comma must be followed by an argument: "f(1,)" fails in Primary on the ")".
                if (!Expr(arguments[count])) return false;
                ++count;
                if (Accept(")")) break;
                if (!Accept(","))
                    return Fail(pos,
                                "Expected ',' or ')' in the call of " + name + ", found " + Describe(pos));
            }
        }
        // Appending all arguments at once keeps them contiguous, so the first index and the count
        // describe them. In "f(1, g(2))" the argument of g takes slot 0, and those of f take slots
        // 1 and 2.
        const auto first = static_cast<std::int32_t>(out.callArguments.size());
        out.callArguments.insert(out.callArguments.end(), arguments, arguments + count);
        node = Add(ExpressionOp::CALL, at, Name(std::move(name)), first, static_cast<std::int32_t>(count));
        return true;
    }

    // Called on a digit, so a sign is never part of the literal: "-5" is a NEGATE node over 5.
    bool Number(std::int32_t& node) {
        const std::size_t at = pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        bool whole = true;
        // The dot is taken only with a digit after it; in "1." it stays behind and is refused
        // below.
        if (pos + 1 < text.size() && text[pos] == '.' && IsDigit(text[pos + 1])) {
            whole = false;
            ++pos;
            while (pos < text.size() && IsDigit(text[pos]))
                ++pos;
        }
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            std::size_t e = pos + 1;
            if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
            if (e >= text.size() || !IsDigit(text[e])) return Fail(e, "Expected the digits of an exponent");
            // An exponent makes the number a float even without a fraction: "2e3" is the 64-bit
            // float 2000.
            whole = false;
            pos = e;
            while (pos < text.size() && IsDigit(text[pos]))
                ++pos;
        }
        // Cut before the suffix is consumed, so the conversions below don't see the "f".
        const std::string_view digits = text.substr(at, pos - at);
        const bool single = pos < text.size() && (text[pos] == 'f' || text[pos] == 'F');
        if (single) ++pos;
        // Stops a number from running into a name or a second fraction: "12abc" is refused at the
        // "a", "1.2.3" at its second dot.
        if (pos < text.size() && (IsNameStart(text[pos]) || text[pos] == '.'))
            return Fail(pos, "Unexpected " + Describe(pos) + " after the number " + std::string(digits));
        if (whole && !single) {
            std::int64_t value = 0;
            // Reports overflow through ec, so 9223372036854775808 is an error and does not turn
            // into a float.
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec != std::errc() || end != digits.data() + digits.size())
                return Fail(at, "The number " + std::string(digits) + " is too large");
            // 2147483647 is the last 32-bit literal. 2147483648 becomes 64-bit, and so
            // "-2147483648" negates a 64-bit value.
            if (value <= std::numeric_limits<std::int32_t>::max())
                node = Literal(ExpressionValue(static_cast<std::int32_t>(value)), at);
            else
                node = Literal(ExpressionValue(value), at);
            return true;
        }
        const std::string copy(digits); // strtod wants a terminated text
        char* end = nullptr;
        const double value = std::strtod(copy.c_str(), &end);
        // Overflow in strtod gives infinity, as for "1e999". The second test catches numbers that
        // fit a double but not a float, such as "1e39f", before the cast below.
        if (!std::isfinite(value) || (single && std::fabs(value) > std::numeric_limits<float>::max()))
            return Fail(at, "The number " + copy + " is too large");
        node = single ? Literal(ExpressionValue(static_cast<float>(value)), at)
                      : Literal(ExpressionValue(value), at);
        return true;
    }

    // Only the quote that opened the text closes it, so the other kind can stand inside without an
    // escape.
    bool Text(std::int32_t& node) {
        const std::size_t at = pos;
        const char quote = text[pos++];
        std::string value;
        while (pos < text.size() && text[pos] != quote) {
            char c = text[pos++];
            if (c == '\\') {
                // A backslash as the last character leaves the loop and is reported as an unclosed
                // text.
                if (pos >= text.size()) break;
                const char e = text[pos++];
                switch (e) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '\\':
                case '"':
                case '\'':
                    c = e;
                    break;
                default:
                    // Two characters were consumed since the backslash, so this column points at
                    // it.
                    return Fail(pos - 2, std::string("Unknown escape '\\") + e + "'");
                }
            }
            value += c;
        }
        // Reported at the opening quote, since the end of the text would not show which one was
        // left open.
        if (pos >= text.size()) return Fail(at, "Text not closed");
        ++pos;
        node = Literal(ExpressionValue(std::move(value)), at);
        return true;
    }

    // A view of the caller's text, which must outlive the builder; Run gives the expression its
    // own copy.
    std::string_view text;
    Expression& out;
    std::size_t pos = 0;
    int depth = 0;
};

} // namespace detail

// The length is checked before anything is allocated. When the builder fails, the half-filled
// expression is destroyed here, so a caller receives either a finished expression or an error.
Result<std::unique_ptr<Expression>> ExpressionParser::Parse(std::string_view text) {
    if (text.size() > MAX_TEXT_LENGTH)
        return MakeError("Expression longer than " + std::to_string(MAX_TEXT_LENGTH) + " characters");
    auto expression = std::make_unique<Expression>();
    detail::ExpressionBuilder parser(text, *expression);
    if (!parser.Run()) return MakeError(parser.error);
    return expression;
}

} // namespace platform
