// The graph runtime's front end: typed results, the error state, the parse cache, nested
// evaluations through node references.

#include "vyre/expressions/ExpressionEvaluator.h"
#include "FakeResolver.h"
#include "platform/core/Log.h"
#include "vyre/expressions/ParameterTypes.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Vyre;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// The evaluator is used through static calls and keeps its error state and parse cache between
// tests. Only the resolver and the log capture are new for each test.
class ExpressionEvaluatorTest : public ::testing::Test {
protected:
    ExpressionEvaluatorTest() { platform::Log::SetConsoleEnabled(false); }
    ~ExpressionEvaluatorTest() override { platform::Log::SetConsoleEnabled(true); }

    // Evaluates without flow data, so names and node references can come from the resolver alone.
    template <typename T> T Eval(const std::string& text) {
        return ExpressionEvaluator::EvaluateExpression<T>(text, &resolver, nullptr);
    }

    test::FakeResolver resolver;
    LogCapture log;
};

} // namespace

// Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would give 3
// for the first.
TEST_F(ExpressionEvaluatorTest, ResultsConvertByTheWideningTableRoundingHalfToEven) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case toInt[] = {{"2.5", 2},    {"3.5", 4}, {"-2.5", -2},
                          {"2.4999", 2}, {"7", 7},   {"big - 1", 2147483647}};
    // One above the largest int32, so "big - 1" is computed in 64 bits and fits the target only
    // after the subtraction. The range check must therefore look at the value and not at the type.
    resolver.values["big"] = std::int64_t{2147483648};
    for (const Case& c : toInt) {
        EXPECT_EQ(Eval<std::int32_t>(c.text), c.expected) << c.text;
        EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation) << c.text;
    }
    EXPECT_FLOAT_EQ(Eval<float>("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(Eval<float>("0.25f"), 0.25f);
    EXPECT_EQ(Eval<glm::vec2>("Vector2(1, 2)"), glm::vec2(1, 2));
    EXPECT_EQ(Eval<std::string>("'n' + 1"), "n1");
    EXPECT_TRUE(Eval<bool>("1 < 2"));
    EXPECT_EQ(log.Count(LogLevel::WARNING), 0u);
}

// Whole numbers do not turn into floats here: "3" gives 0, while "3.0" would be needed for a float
// setting. The same refusal holds between text and numbers and between vectors of different size.
TEST_F(ExpressionEvaluatorTest, AResultTheTargetDoesNotWidenIntoWarnsAndGivesTheDefault) {
    struct Case {
        const char* text;
        const char* warning;
    };
    EXPECT_EQ(Eval<float>("3"), 0.0f);
    EXPECT_EQ(Eval<std::string>("3"), "");
    EXPECT_EQ(Eval<glm::vec3>("Vector2(1, 2)"), glm::vec3(0));
    EXPECT_EQ(Eval<std::int32_t>("'7'"), 0);
    // A type mismatch is only logged. Callers that look at the error flag alone will not notice it
    // and will work with the default value.
    EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation);
    const char* warnings[] = {
        "Invalid expression casting int32 and float", "Invalid expression casting int32 and string",
        "Invalid expression casting Vector2 and Vector3", "Invalid expression casting string and int32"};
    for (const char* warning : warnings)
        EXPECT_TRUE(log.Contains(LogLevel::WARNING, warning)) << warning;
}

// Here the type can be converted but the value does not fit. Unlike a type mismatch, this sets the
// error flag, and the result is the default.
TEST_F(ExpressionEvaluatorTest, AResultOutsideTheTargetRangeFailsTheEvaluation) {
    resolver.values["nan"] = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        const char* message;
    };
    // The cases cover a whole number too big for 32 bits, a double below the range, an infinity
    // from overflow and a NaN.
    const Case cases[] = {
        {"3000000000", "Expression result 3000000000 is outside the range of int32"},
        {"-3000000000.0", "Expression result -3000000000 is outside the range of int32"},
        {"1e300 * 1e300", "Expression result inf is outside the range of int32"},
        {"nan", "Expression result nan is outside the range of int32"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval<std::int32_t>(c.text), 0) << c.text;
        EXPECT_TRUE(ExpressionEvaluator::hasErrorInEvaluation) << c.text;
        EXPECT_EQ(ExpressionEvaluator::errorMessage, c.message);
    }
    // The largest int64 has no double: the double nearest to it is already out of range.
    const rttr::variant wide = ExpressionEvaluator::EvaluateTypedExpression(
        "9223372036854775807.0", rttr::type::get<std::int64_t>(), &resolver, nullptr);
    // The literal rounds to 9223372036854775808, one more than the largest int64. Casting that
    // double would be undefined behaviour, so it has to be refused before the cast.
    EXPECT_EQ(wide.get_value<std::int64_t>(), 0);
    EXPECT_EQ(ExpressionEvaluator::errorMessage,
              "Expression result 9.223372036854776e+18 is outside the range of int64");
    // The value is an ordinary double but far above the largest float, so narrowing is checked as
    // well.
    EXPECT_EQ(Eval<float>("1e300"), 0.0f);
    EXPECT_EQ(ExpressionEvaluator::errorMessage, "Expression result 1e+300 is outside the range of float");
}

TEST_F(ExpressionEvaluatorTest, ErrorStateDescribesTheLastEvaluation) {
    // A name that resolves to nothing is the message, unless the evaluator fails on it afterwards.
    EXPECT_EQ(Eval<float>("missing"), 0.0f);
    EXPECT_TRUE(ExpressionEvaluator::hasErrorInEvaluation);
    EXPECT_EQ(ExpressionEvaluator::errorMessage, "Variable missing not found.");
    // The unresolved name becomes null, and multiplying it fails at the operator in column 9. That
    // later message replaces the one about the variable.
    Eval<float>("missing * 2.0");
    EXPECT_EQ(ExpressionEvaluator::errorMessage, "Cannot apply '*' to null and double at column 9");
    // The text has three characters, so column 4 is the position just past its end.
    Eval<float>("1 +");
    EXPECT_EQ(ExpressionEvaluator::errorMessage, "Expected a value, found end of expression at column 4");
    // A successful evaluation clears the state, so callers must read the error before they
    // evaluate anything else.
    EXPECT_FLOAT_EQ(Eval<float>("1.5"), 1.5f);
    EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation);

    // A function outside the catalogue is an error even when the evaluator computes it.
    EXPECT_FLOAT_EQ(Eval<float>("Abs(-2.5)"), 2.5f);
    // The result is correct and the flag is set all the same, so a usable value does not prove
    // that no error occurred.
    EXPECT_TRUE(ExpressionEvaluator::hasErrorInEvaluation);
    EXPECT_EQ(ExpressionEvaluator::errorMessage, "Function Abs not found");
    // This function cannot be computed at all, so the evaluator's own message with its column is
    // the one that stays.
    Eval<float>("Nowhere(1)");
    EXPECT_EQ(ExpressionEvaluator::errorMessage, "Function Nowhere not found at column 1");
}

TEST_F(ExpressionEvaluatorTest, EachDistinctTextIsParsedOnce) {
    resolver.values["a"] = 2.0f;
    // The cache is static and already holds texts from other tests, so only the growth is
    // compared.
    const std::size_t before = ExpressionEvaluator::CachedCount();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Eval<float>("a * 2.0 + 0.5"), 4.5f);
    EXPECT_EQ(ExpressionEvaluator::CachedCount(), before + 1);
    // Names are resolved on every evaluation, so the cached parse reads live values.
    resolver.values["a"] = 3.0f;
    EXPECT_FLOAT_EQ(Eval<float>("a * 2.0 + 0.5"), 6.5f);
    // The cache goes by the exact text. Leaving out the spaces changes nothing in the result but
    // makes a second entry.
    Eval<float>("a*2.0+0.5");
    EXPECT_EQ(ExpressionEvaluator::CachedCount(), before + 2);
    // Check parses without a resolver and returns the message, or an empty string when the text is
    // well formed.
    EXPECT_EQ(ExpressionEvaluator::Check("a *"), "Expected a value, found end of expression at column 4");
    EXPECT_EQ(ExpressionEvaluator::Check("a * 2"), "");
}

// Generic functions such as Add and Random choose their work by the target type. Without a target
// that type is void, and they fail with an invalid variant instead of guessing.
TEST_F(ExpressionEvaluatorTest, UntypedEvaluationKeepsTheResultAndRefusesGenericFunctions) {
    const rttr::variant value =
        ExpressionEvaluator::EvaluateUntypedExpression("Vector3(1, 2, 3)", &resolver, nullptr);
    ASSERT_TRUE(value.is_type<glm::vec3>());
    EXPECT_EQ(value.get_value<glm::vec3>(), glm::vec3(1, 2, 3));
    const char* generic[][2] = {
        {"Add(Vector2(1, 1), Vector2(1, 1))", "Add function for type void is not implemented."},
        {"Random(0, 3)", "Random function for type void is not implemented."}};
    for (const auto& c : generic) {
        EXPECT_FALSE(ExpressionEvaluator::EvaluateUntypedExpression(c[0], &resolver, nullptr).is_valid());
        EXPECT_TRUE(ExpressionEvaluator::hasErrorInEvaluation);
        EXPECT_EQ(ExpressionEvaluator::errorMessage, c[1]);
    }
    // The typed form takes the target at run time but converts like the template: 2.5 becomes 2,
    // stored as an int32.
    const rttr::variant typed = ExpressionEvaluator::EvaluateTypedExpression(
        "2.5", rttr::type::get<std::int32_t>(), &resolver, nullptr);
    ASSERT_TRUE(typed.is_type<std::int32_t>());
    EXPECT_EQ(typed.get_value<std::int32_t>(), 2);
}

TEST_F(ExpressionEvaluatorTest, NodeReferencesEvaluateNestedAndStopWhenTheyComeBack) {
    FloatParameter delay;
    delay.isExpression = true;
    delay.expression = "base * 2.0";
    resolver.values["base"] = 1.5f;
    // The resolver holds a pointer to the parameter, which is evaluated when the expression reads
    // it: base 1.5 times 2 is 3, and adding 1 gives 4.
    resolver.settings["$Delay1.time"] = &delay;
    EXPECT_FLOAT_EQ(Eval<float>("$Delay1.time + 1.0"), 4.0f);
    EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation);

    // An error recorded before a nested evaluation survives it.
    EXPECT_FLOAT_EQ(Eval<float>("missing == null ? $Delay1.time : 0.0"), 3.0f);
    EXPECT_TRUE(ExpressionEvaluator::hasErrorInEvaluation);
    EXPECT_EQ(ExpressionEvaluator::errorMessage, "Variable missing not found.");

    // A setting that reads itself back: an error, not a stack overflow.
    FloatParameter loop;
    loop.isExpression = true;
    loop.expression = "$Loop.time + 1.0";
    resolver.settings["$Loop.time"] = &loop;
    // The outermost read returns normally, and the parameter keeps its own copy of the flag and
    // message.
    loop.GetValue(&resolver, nullptr);
    EXPECT_TRUE(loop.hasErrorInEvaluation);
    EXPECT_EQ(loop.errorMessage, "Expression \"$Loop.time + 1.0\" reads its own value");

    // A long chain of distinct settings ends at the nesting limit.
    std::vector<FloatParameter> chain(ExpressionEvaluator::MAX_NESTED_EVALUATIONS + 8);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i].isExpression = true;
        chain[i].expression = i + 1 < chain.size() ? "$C" + std::to_string(i + 1) : "1.0";
        // These pointers stay valid because the vector gets its full size at the start and does
        // not grow.
        resolver.settings["$C" + std::to_string(i)] = &chain[i];
    }
    EXPECT_EQ(chain[0].GetValue(&resolver, nullptr), 0.0f);
    EXPECT_TRUE(chain[0].hasErrorInEvaluation);
    // Settings 0 to 31 use up the 32 allowed evaluations. Setting 32, whose text is "$C33", is the
    // first one refused, and its message is passed up to the setting that started the chain.
    EXPECT_EQ(chain[0].errorMessage, "Expression \"$C33\" is nested more than 32 evaluations deep");
}
