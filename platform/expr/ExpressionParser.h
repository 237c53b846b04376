#pragma once
// Turns an expression text into an Expression; the grammar is at the top of the .cpp.

#include "platform/core/Result.h"
#include "platform/expr/Expression.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {

class ExpressionParser {
public:
    // Hostile or mistyped text must not run the parser out of stack or memory.
    static constexpr std::size_t MAX_TEXT_LENGTH = 4096;
    static constexpr int MAX_NESTING_DEPTH = 64;

    // An error names what was expected and the 1-based column where it went wrong:
    // "Expected ')' at column 7".
    static Result<std::unique_ptr<Expression>> Parse(std::string_view text);
};

} // namespace platform
