// Node settings: fixed values, expressions with their error fields, and how content writes them.

#include "FakeResolver.h"
#include "platform/core/Log.h"
#include "platform/reflect/JsonValue.h"
#include "vyre/expressions/ParameterTypes.h"

#include <gtest/gtest.h>

using namespace Vyre;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Shared by the tests that evaluate parameters. Console logging is off from construction to
// destruction, so the warnings these tests provoke reach only the capture, and it is switched back
// on for whatever test runs next in the process.
class ParameterTest : public ::testing::Test {
protected:
    ParameterTest() { platform::Log::SetConsoleEnabled(false); }
    ~ParameterTest() override { platform::Log::SetConsoleEnabled(true); }

    test::FakeResolver resolver;
    LogCapture log;
};

// The text goes straight into the field without passing the JSON reader, so nothing has looked at
// it before GetValue does. That lets a test evaluate blank text or text with unknown names.
FloatParameter Expression(const std::string& text) {
    FloatParameter p;
    p.isExpression = true;
    p.expression = text;
    return p;
}

} // namespace

TEST_F(ParameterTest, FixedValuesAreReturnedWithoutTouchingTheErrorFields) {
    FloatParameter p(2.5f);
    // The flag is raised beforehand because a fresh parameter could not show the difference
    // between "left alone" and "cleared". A fixed value returns without consulting the resolver,
    // hence the zero resolves below.
    p.hasErrorInEvaluation = true;
    p.errorMessage = "from before";
    EXPECT_EQ(p.GetValue(&resolver, nullptr), 2.5f);
    EXPECT_TRUE(p.hasErrorInEvaluation);
    EXPECT_EQ(p.ToString(), "2.5");
    EXPECT_EQ(resolver.resolves, 0);
    EXPECT_EQ(TransformParameter().ToString(), "NULL");
    EXPECT_EQ(Vector2Parameter(glm::vec2(1, 2)).ToString(), "(1, 2)");
}

TEST_F(ParameterTest, ExpressionsRecordTheirLastOutcome) {
    resolver.values["a"] = 1.5f;
    FloatParameter p = Expression("a * 2.0 + b");
    EXPECT_EQ(p.ToString(), "a * 2.0 + b");
    // Here b is unknown, and the evaluator carries on with a null for it, so the recorded error
    // comes from the '+' and not from the lookup. The column counts from 1: in "a * 2.0 + b" the
    // '+' is the ninth character. The caller still gets a usable 0.
    EXPECT_EQ(p.GetValue(&resolver, nullptr), 0.0f);
    EXPECT_TRUE(p.hasErrorInEvaluation);
    EXPECT_EQ(p.errorMessage, "Cannot apply '+' to double and null at column 9");
    // With b known the same parameter gives 1.5 * 2.0 + 1.0 = 4, and that success clears the flag
    // left by the failed call.
    resolver.values["b"] = 1.0;
    EXPECT_FLOAT_EQ(p.GetValue(&resolver, nullptr), 4.0f);
    EXPECT_FALSE(p.hasErrorInEvaluation);
}

TEST_F(ParameterTest, ABlankExpressionWarnsAndGivesTheDefault) {
    for (const char* blank : {"", "  \t"}) {
        FloatParameter p = Expression(blank);
        // Blank text, whether empty or only spaces and tabs, is not treated as a failed
        // evaluation: it logs a warning and returns the default, and the flag keeps whatever value
        // it had.
        p.hasErrorInEvaluation = true;
        EXPECT_EQ(p.GetValue(&resolver, nullptr), 0.0f);
        EXPECT_TRUE(p.hasErrorInEvaluation) << "left as it was";
    }
    EXPECT_EQ(log.Count(LogLevel::WARNING), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Expression cannot be empty returning default value."));
}

TEST_F(ParameterTest, ContentWritesValuesAsThemselvesAndExpressionsAsObjects) {
    using platform::JsonValue;
    // The last argument is the path of the setting, which error texts begin with. A bare JSON
    // value gives a fixed parameter.
    auto fixed = JsonValue::Read(nlohmann::json(1.5), rttr::type::get<FloatParameter>(), nullptr, "delay");
    ASSERT_TRUE(fixed.Ok()) << fixed.ErrorText();
    const auto& f = fixed.Value().get_value<FloatParameter>();
    EXPECT_FALSE(f.isExpression);
    EXPECT_EQ(f.ToString(), "1.5");

    auto vector = JsonValue::Read(nlohmann::json::parse(R"({"x":0,"y":10})"),
                                  rttr::type::get<Vector2Parameter>(), nullptr, "offset");
    ASSERT_TRUE(vector.Ok()) << vector.ErrorText();
    EXPECT_EQ(vector.Value().get_value<Vector2Parameter>().ToString(), "(0, 10)");

    const auto text = nlohmann::json::parse(R"({"expression": "a * 2 + b"})");
    auto expression = JsonValue::Read(text, rttr::type::get<IntParameter>(), nullptr, "count");
    ASSERT_TRUE(expression.Ok()) << expression.ErrorText();
    EXPECT_TRUE(expression.Value().get_value<IntParameter>().isExpression);
    // Writing gives back the form that was read: the object for an expression, the bare number for
    // a fixed value.
    EXPECT_EQ(JsonValue::Write(expression.Value()).Value(), text);
    EXPECT_EQ(JsonValue::Write(fixed.Value()).Value(), nlohmann::json(1.5));

    struct Case {
        const char* json;
        const char* error;
    };
    // Each message starts with the path, and a fault inside the object adds the key, as in
    // count.expression. Columns count from 1 here too: in "a * (2" the bracket is character 5 and
    // the text ends before column 7.
    const Case bad[] = {
        {R"({"expression": "a * (2"})", "count.expression: invalid expression \"a * (2\": Expected ')' "
                                        "closing the '(' at column 5, found end of "
                                        "expression at column 7"},
        {R"({"expression": 3})", "count.expression: expected the expression's text"},
        {R"({"expression": "a", "x": 1})", "count: an expression setting holds \"expression\" alone"},
        {R"("three")", "count: expected an integer, got \"three\""},
    };
    for (const Case& c : bad) {
        auto read =
            JsonValue::Read(nlohmann::json::parse(c.json), rttr::type::get<IntParameter>(), nullptr, "count");
        ASSERT_FALSE(read.Ok()) << c.json;
        EXPECT_EQ(read.ErrorText(), c.error);
    }
}

TEST(ParameterReflection, EveryNamedFieldIsRegistered) {
    const rttr::type base = rttr::type::get_by_name("Parameter");
    ASSERT_TRUE(base.is_valid());
    for (const char* field : {"isExpression", "expression", "hasErrorInEvaluation", "errorMessage"})
        EXPECT_TRUE(base.get_property(field).is_valid()) << field;
    // These strings are the registered names, which lookups by name depend on; renaming a
    // registration breaks this list. Each type must also derive from the base, so that the four
    // shared fields are reachable through it.
    for (const char* name :
         {"Parameter<bool>", "Parameter<int32>", "Parameter<float>", "Parameter<string>", "Parameter<Color>",
          "Parameter<Vector2>", "Parameter<Vector3>", "Parameter<Transform>"}) {
        const rttr::type type = rttr::type::get_by_name(name);
        ASSERT_TRUE(type.is_valid()) << name;
        EXPECT_TRUE(type.is_derived_from(base)) << name;
        EXPECT_TRUE(type.get_property("_value").is_valid()) << name;
    }
    FloatParameter p(1.0f);
    EXPECT_EQ(p.GetValueFieldInfo().get_name(), "_value");
}
