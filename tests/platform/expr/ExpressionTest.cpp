// The expression language on its own: literal types, precedence, names and calls through the host,
// and errors that say what and where.

#include "platform/expr/ExpressionCall.h"
#include "platform/expr/ExpressionParser.h"
#include "platform/expr/IExpressionHost.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Answers names from a table and records every name and call it was asked for.
class TableHost final : public IExpressionHost {
public:
    std::map<std::string, ExpressionValue> values;
    // Includes names missing from the table, in the order they were asked for, so tests can check
    // evaluation order.
    std::vector<std::string> namesRead;
    std::vector<std::string> callsSeen;
    std::string failWith; // a call named "Refuse" declines with this message

    // A name that is neither "Sum" nor "Refuse" returns with no result and no failure. That tells
    // the evaluator to try its builtins, which is how Abs and Max are reached.
    void OnFunction(const std::string& name, ExpressionCall& call) override {
        callsSeen.push_back(name);
        if (name == "Sum") {
            // Arguments are evaluated only when the host asks. If one fails, the call stops here
            // and sets no result.
            if (!call.EvaluateArguments()) return;
            std::int32_t total = 0;
            for (const ExpressionValue& v : call.Arguments())
                total += v.Get<std::int32_t>();
            call.SetResult(total);
        } else if (name == "Refuse") {
            // An empty message still counts as a refusal; the evaluator then supplies its own text
            // with the column.
            call.Fail(failWith);
        }
    }
    void OnParameter(const std::string& name, ExpressionValue& result) override {
        namesRead.push_back(name);
        const auto found = values.find(name);
        // An unknown name leaves result untouched, and the expression sees it as null.
        if (found != values.end()) result = found->second;
    }
};

// Parse errors and evaluation errors come back through the same Result, so callers check one
// place. The host is passed by reference so that its records can be read afterwards.
Result<ExpressionValue> Eval(const std::string& text, TableHost& host) {
    auto parsed = ExpressionParser::Parse(text);
    if (!parsed.Ok()) return parsed.GetError();
    return parsed.Value()->Evaluate(host);
}

Result<ExpressionValue> Eval(const std::string& text) {
    // A fresh host with an empty table, so any name in the text reads as null.
    TableHost host;
    return Eval(text, host);
}

} // namespace

TEST(Expression, LiteralsHaveTheirTypes) {
    struct Case {
        const char* text;
        ExpressionType type;
        const char* value;
    };
    // A whole number takes the smallest type that holds it: 2147483647 is the int32 maximum, so
    // 3000000000 becomes an int64. A fraction or an exponent makes a double, and the suffix f a
    // float.
    const Case cases[] = {
        {"12", ExpressionType::INT32, "12"},
        {"2147483647", ExpressionType::INT32, "2147483647"},
        {"3000000000", ExpressionType::INT64, "3000000000"},
        {"0.5", ExpressionType::DOUBLE, "0.5"},
        {"1e3", ExpressionType::DOUBLE, "1000"},
        {"2.5f", ExpressionType::FLOAT, "2.5"},
        {"'it\\'s'", ExpressionType::STRING, "it's"},
        {"\"two words\"", ExpressionType::STRING, "two words"},
        {"true", ExpressionType::BOOL, "true"},
        {"null", ExpressionType::NONE, "null"},
    };
    for (const Case& c : cases) {
        auto result = Eval(c.text);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.ErrorText();
        EXPECT_EQ(result.Value().Type(), c.type) << c.text;
        EXPECT_EQ(result.Value().ToText(), c.value) << c.text;
    }
}

TEST(Expression, OperatorsFollowTheUsualPrecedenceAndTyping) {
    struct Case {
        const char* text;
        const char* value;
        ExpressionType type;
    };
    // Several rows would give another value under a different grouping: 10 - 4 - 3 is 3 from the
    // left but 9 from the right, and 2 * 7 % 4 is 14 % 4 = 2, not 2 * 3 = 6. Integer division
    // drops the fraction toward zero, so -7 / 2 is -3. An int32 sum that does not fit widens to
    // int64. Once text is on the left, + appends: "hp 40", then "hp 402".
    const Case cases[] = {
        {"1 + 2 * 3", "7", ExpressionType::INT32},
        {"(1 + 2) * 3", "9", ExpressionType::INT32},
        {"10 - 4 - 3", "3", ExpressionType::INT32},
        {"2 * 7 % 4", "2", ExpressionType::INT32},
        {"7 / 2", "3", ExpressionType::INT32},
        {"-7 / 2", "-3", ExpressionType::INT32},
        {"7 / 2.0", "3.5", ExpressionType::DOUBLE},
        {"1 + 0.5f", "1.5", ExpressionType::FLOAT},
        {"0.5f + 0.25", "0.75", ExpressionType::DOUBLE},
        {"-2 * -3", "6", ExpressionType::INT32},
        {"2147483647 + 1", "2147483648", ExpressionType::INT64},
        {"1 < 2 == 2 <= 2", "true", ExpressionType::BOOL},
        {"!(3 > 4) && 2 >= 3", "false", ExpressionType::BOOL},
        {"true || false && false", "true", ExpressionType::BOOL},
        {"1 == 1.0", "true", ExpressionType::BOOL},
        {"'b' > 'a'", "true", ExpressionType::BOOL},
        {"false ? 1 : true ? 2 : 3", "2", ExpressionType::INT32},
        {"1 > 0 ? 'yes' : 'no'", "yes", ExpressionType::STRING},
        {"'hp ' + 40 + 2", "hp 402", ExpressionType::STRING},
        {"null == null", "true", ExpressionType::BOOL},
        {"1 != null", "true", ExpressionType::BOOL},
    };
    for (const Case& c : cases) {
        auto result = Eval(c.text);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.ErrorText();
        EXPECT_EQ(result.Value().ToText(), c.value) << c.text;
        EXPECT_EQ(result.Value().Type(), c.type) << c.text;
    }
}

TEST(Expression, NamesReachTheHostWholeAndMembersReadValues) {
    TableHost host;
    host.values["$Delay1.time"] = ExpressionValue(0.5);
    host.values["target.localPosition"] = ExpressionValue(glm::vec3(1, 2, 3));
    // Dotted names go to the host as one piece. The parentheses end the name, so the .z after them
    // reads a member of the vector. The error column, 56, is that of the dot before Length.
    auto result = Eval("$Delay1.time * 2 + (target.localPosition).z + Sum(1, 2).Length", host);
    // An int32 has no Length: the member error names it.
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.GetError().message, "No member Length on int32 at column 56");

    result = Eval("$Delay1.time * 2 + (target.localPosition).z", host);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    // 0.5 * 2 + 3 = 4, a double because the first name holds one.
    EXPECT_EQ(result.Value().Get<double>(), 4.0);
    // The host is shared by both evaluations. The first one read both names before it failed, so
    // each appears twice.
    EXPECT_EQ(host.namesRead, (std::vector<std::string>{"$Delay1.time", "target.localPosition",
                                                        "$Delay1.time", "target.localPosition"}));
}

TEST(Expression, CallsGoToTheHostFirstThenToTheBuiltins) {
    TableHost host;
    auto result = Eval("Sum(1, 2, 3) + Abs(-4) + Max(2, 9)", host);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    // 6 + 4 + 9 = 19.
    EXPECT_EQ(result.Value().Get<std::int32_t>(), 19);
    // The host is asked about the builtins as well, so it could answer those names itself.
    EXPECT_EQ(host.callsSeen, (std::vector<std::string>{"Sum", "Abs", "Max"}));

    result = Eval("1 + Nowhere(2)", host);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.GetError().message, "Function Nowhere not found at column 5");

    host.failWith = "Refused for a reason.";
    result = Eval("Refuse()", host);
    ASSERT_FALSE(result.Ok());
    // The host's own message is passed on unchanged, with no column added.
    EXPECT_EQ(result.GetError().message, "Refused for a reason.");
    // With no message from the host, the evaluator names the function and the column where the
    // call starts.
    host.failWith.clear();
    result = Eval("2 * Refuse()", host);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.GetError().message, "Function Refuse failed at column 5");
}

TEST(Expression, OnlyTheNeededOperandIsEvaluated) {
    TableHost host;
    // The first Nowhere is skipped because false decides the &&, the second because the condition
    // is true. Either call, if made, would fail the whole expression.
    auto result = Eval("false && Nowhere() || true ? 1 : Nowhere()", host);
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    EXPECT_EQ(result.Value().Get<std::int32_t>(), 1);
    // Shows that the skipped calls were never made, not merely that their errors were ignored.
    EXPECT_TRUE(host.callsSeen.empty());
}

TEST(Expression, ErrorsSayWhatAndWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Columns count from 1, and the end of the text is one past its last character: "1 +" has 3,
    // so the error is at 4. Operator errors point to the operator, as in the overflow row, where
    // 19 digits and a space put the + at 21. An int64 overflow is an error and does not turn into
    // a double. The unknown name in the last row fails only when * is applied to its null.
    const Case cases[] = {
        {"", "Expected a value, found end of expression at column 1"},
        {"1 +", "Expected a value, found end of expression at column 4"},
        {"(1 + 2", "Expected ')' closing the '(' at column 1, found end of expression at column 7"},
        {"1 2", "Unexpected '2' at column 3"},
        {"Sum(1 2)", "Expected ',' or ')' in the call of Sum, found '2' at column 7"},
        {"1 ? 2", "Expected ':' of the '?' at column 3, found end of expression at column 6"},
        {"'open", "Text not closed at column 1"},
        {"12abc", "Unexpected 'a' after the number 12 at column 3"},
        {"99999999999999999999", "The number 99999999999999999999 is too large at column 1"},
        {"1 / 0", "Division by zero at column 3"},
        {"5 % 0", "Division by zero at column 3"},
        {"9223372036854775807 + 1", "Integer overflow in '+' at column 21"},
        {"'a' * 2", "Cannot apply '*' to string and int32 at column 5"},
        {"1 ? 2 : 3", "The condition of '?' is int32, not bool at column 3"},
        {"!1", "Cannot apply '!' to int32 at column 1"},
        {"1 < 'a'", "Cannot compare int32 and string with '<' at column 3"},
        {"missing * 2", "Cannot apply '*' to null and int32 at column 9"},
    };
    for (const Case& c : cases) {
        auto result = Eval(c.text);
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_EQ(result.GetError().message, c.message) << c.text;
    }
}

TEST(Expression, HostileTextIsRefusedNotFollowed) {
    const std::string deep = std::string(200, '(') + "1" + std::string(200, ')');
    auto result = ExpressionParser::Parse(deep);
    ASSERT_FALSE(result.Ok());
    // The 65th opening bracket is the first one beyond the limit, so the column is 65 and the rest
    // is not parsed.
    EXPECT_EQ(result.GetError().message, "Expression nested deeper than 64 levels at column 65");
    // This text breaks both limits. The length message shows that the size is checked before any
    // nesting is followed.
    result = ExpressionParser::Parse(std::string(5000, '-') + "1");
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.GetError().message, "Expression longer than 4096 characters");
    // 3000 signs pass the length check, so here the depth limit must stop them: each unary minus
    // counts as a level, just like a bracket.
    result = ExpressionParser::Parse(std::string(3000, '-') + "1");
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.GetError().message.find("nested deeper than 64"), std::string::npos);
    // Within the limits a long flat expression is fine.
    std::string flat = "1";
    // Adds 4 characters per round, 2001 in total. A chain of + does not count as nesting, so 500
    // of them stay within the depth limit.
    for (int i = 0; i < 500; ++i)
        flat += " + 1";
    auto sum = Eval(flat);
    ASSERT_TRUE(sum.Ok()) << sum.ErrorText();
    EXPECT_EQ(sum.Value().Get<std::int32_t>(), 501);
}

// Right-nested operands need one stack slot per level: shallow texts run flat, deep ones walk the
// tree. Both must read names in text order and give the same values and errors.
TEST(Expression, DeepAndShallowNestingAgree) {
    for (const int levels : {1, 2, 11, 12, 13, 20}) {
        std::string text = "a";
        std::string failing = "s";
        double expected = 10;
        std::vector<std::string> order = {"a"};
        for (int i = 0; i < levels; ++i) {
            // Each round wraps the previous text. One level gives "b - (a)" = 2.5 - 10 = -7.5; two
            // give "a - (b - (a))" = 10 + 7.5 = 17.5.
            const bool even = i % 2 == 0;
            text = std::string(even ? "b" : "a") + " - (" + text + ")";
            // Only the innermost subtraction can fail, since s holds text; the outer operators are
            // never reached.
            failing = "1 * (" + failing + " - 1)";
            expected = (even ? 2.5 : 10.0) - expected;
            // The new name goes to the front because it stands left of the earlier text and must
            // be read first.
            order.insert(order.begin(), even ? "b" : "a");
        }
        TableHost host;
        host.values["a"] = std::int32_t{10};
        host.values["b"] = 2.5;
        host.values["s"] = std::string("text");
        auto result = Eval(text, host);
        ASSERT_TRUE(result.Ok()) << levels << ": " << result.ErrorText();
        EXPECT_EQ(result.Value().Type(), ExpressionType::DOUBLE);
        EXPECT_DOUBLE_EQ(result.Value().Get<double>(), expected) << levels;
        // Compared before the failing text is run on the same host, which would add "s" to the
        // list.
        EXPECT_EQ(host.namesRead, order) << levels;

        auto error = Eval(failing, host);
        ASSERT_FALSE(error.Ok()) << levels;
        // Each level puts the five characters "1 * (" in front, and the minus is the third
        // character of "s - 1": column 8 for one level, 13 for two.
        const std::string column = std::to_string(5 * levels + 3);
        EXPECT_EQ(error.ErrorText(), "Cannot apply '-' to string and int32 at column " + column) << levels;
    }
}

// Arithmetic on names runs on bare numbers until a name answers something else; both halves must
// type as the full values do and a text met half-way must take over the numbers computed so far.
TEST(Expression, ArithmeticKeepsItsTypingWhenANameIsNoNumber) {
    struct Case {
        const char* text;
        ExpressionType type;
        const char* value;
    };
    // The type can change midway. In "f * 2 + s + i" the number 3 is computed first, then joined
    // to the text as "3text", and i is appended as "1". In "i * 2 * v" the product 2 scales the
    // vector (1, 2) to (2, 4). Integer results that leave the int32 range, as in "i + big" and
    // "-low", become int64.
    const Case cases[] = {
        {"f * 2 + i", ExpressionType::FLOAT, "4"},
        {"i + big", ExpressionType::INT64, "2147483648"},
        {"-low", ExpressionType::INT64, "2147483648"},
        {"i * 2 + d", ExpressionType::DOUBLE, "2.5"},
        {"i / 2", ExpressionType::INT32, "0"},
        {"l - i", ExpressionType::INT64, "3000000000"},
        {"f * 2 + s + i", ExpressionType::STRING, "3text1"},
        {"i * 2 * v", ExpressionType::VECTOR2, "(2, 4)"},
    };
    for (const Case& c : cases) {
        TableHost host;
        host.values["i"] = std::int32_t{1};
        host.values["big"] = std::int32_t{2147483647};
        // The int32 minimum, written as a subtraction because 2147483648 alone does not fit an
        // int32. Its negation does not fit either, which is what the "-low" row needs.
        host.values["low"] = std::int32_t{-2147483647 - 1};
        host.values["l"] = std::int64_t{3000000001};
        host.values["f"] = 1.5f;
        host.values["d"] = 0.5;
        host.values["s"] = std::string("text");
        host.values["v"] = glm::vec2(1, 2);
        auto result = Eval(c.text, host);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.ErrorText();
        EXPECT_EQ(result.Value().Type(), c.type) << c.text;
        EXPECT_EQ(result.Value().ToText(), c.value) << c.text;
    }
}
