// The function catalogue: results, and the exact message of every failure.

#include "FakeResolver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "support/TestWorld.h"
#include "vyre/expressions/ExpressionEvaluator.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Vyre;

namespace {

// Builds on the test world because the transform and rectangle functions need real game objects
// and a screen. Functions that depend on the target type are tested by choosing the template
// argument.
class ExpressionFunctionsTest : public platform::test::TestWorld {
protected:
    template <typename T> T Eval(const std::string& text) {
        return ExpressionEvaluator::EvaluateExpression<T>(text, &resolver, nullptr);
    }
    // The message of a failing typed evaluation.
    template <typename T> std::string FailureOf(const std::string& text) {
        // The value is dropped because the error state is what matters. The placeholder text makes
        // a case that unexpectedly succeeds show up as a failed comparison.
        Eval<T>(text);
        if (!ExpressionEvaluator::hasErrorInEvaluation) return "(no error)";
        return ExpressionEvaluator::errorMessage;
    }

    test::FakeResolver resolver;
};

} // namespace

// Whole numbers are accepted as vector components and scale factors, even though a whole-number
// result would not convert to a float target.
TEST_F(ExpressionFunctionsTest, VectorsAndArithmetic) {
    EXPECT_EQ(Eval<glm::vec2>("Vector2(1, 2.5)"), glm::vec2(1, 2.5f));
    EXPECT_EQ(Eval<glm::vec3>("Vector3(1, 2, 3)"), glm::vec3(1, 2, 3));
    EXPECT_EQ(Eval<glm::vec2>("Add(Vector2(1, 2), Vector2(3, 4))"), glm::vec2(4, 6));
    EXPECT_EQ(Eval<glm::vec3>("Add(Vector3(1, 2, 3), Vector3(1, 1, 1))"), glm::vec3(2, 3, 4));
    EXPECT_FLOAT_EQ(Eval<float>("Magnitude(Vector2(3, 4))"), 5.0f);
    // The root of 4 + 9 + 36 is exactly 7, so the expected length has no rounding of its own.
    EXPECT_FLOAT_EQ(Eval<float>("Magnitude(Vector3(2, 3, 6))"), 7.0f);
    EXPECT_EQ(Eval<glm::vec2>("Normalize(Vector2(0, 5))"), glm::vec2(0, 1));
    // A zero vector has no direction. It comes back as zero instead of the NaN that dividing by
    // its length would give.
    EXPECT_EQ(Eval<glm::vec3>("Normalize(Vector3(0, 0, 0))"), glm::vec3(0));
    EXPECT_EQ(Eval<glm::vec2>("Scale(Vector2(1, 2), 3)"), glm::vec2(3, 6));
    // A vector factor works component by component: 1 times 2 and 2 times 0.5 give (2, 1).
    EXPECT_EQ(Eval<glm::vec2>("Scale(Vector2(1, 2), Vector2(2, 0.5))"), glm::vec2(2, 1));
    EXPECT_EQ(Eval<glm::vec3>("Scale(Vector3(1, 2, 3), 0.5f)"), glm::vec3(0.5f, 1, 1.5f));
    EXPECT_EQ(Eval<glm::vec3>("Scale(Vector3(1, 2, 3), Vector3(3, 2, 1))"), glm::vec3(3, 4, 3));
    EXPECT_EQ(Eval<std::int32_t>("Ceil(1.2)"), 2);
    // Ceil moves towards positive infinity, so -1.5 becomes -1 and not -2.
    EXPECT_EQ(Eval<std::int32_t>("Ceil(-1.5f)"), -1);
    // Vectors are written in brackets without trailing zeros, and the two texts are then joined by
    // the plus sign.
    EXPECT_EQ(Eval<std::string>("String(12) + String(Vector2(1, 2.5))"), "12(1, 2.5)");
    // The flag describes only the evaluation just before it. The earlier lines are covered by
    // their values.
    EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation);
}

TEST_F(ExpressionFunctionsTest, RandomDrawsForTheTargetType) {
    // A fixed seed makes the draws the same on every run, so the check that all three values
    // appear cannot fail by chance.
    platform::Random::Seed(7);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 200; ++i) {
        // For whole numbers the upper bound is excluded, so Random(0, 3) gives 0, 1 or 2. The
        // assertion ends the test before a wrong value could index past the array below.
        const std::int32_t v = Eval<std::int32_t>("Random(0, 3)");
        ASSERT_TRUE(v >= 0 && v < 3) << v;
        seen[v] = true;
        // The same text with a float target draws from the continuous range, where the upper bound
        // is allowed.
        const float f = Eval<float>("Random(0, 3)");
        ASSERT_TRUE(f >= 0.0f && f <= 3.0f) << f;
        // A vector target gets a draw for each component, all within the same bounds.
        const glm::vec3 r = Eval<glm::vec3>("Random(1, 2)");
        ASSERT_TRUE(r.x >= 1 && r.x <= 2 && r.y >= 1 && r.y <= 2 && r.z >= 1 && r.z <= 2);
        const float g = Eval<float>("RandomF(-1, 1)");
        ASSERT_TRUE(g >= -1.0f && g <= 1.0f) << g;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    const glm::vec2 two = Eval<glm::vec2>("Random(0, 10)");
    EXPECT_NE(two.x, two.y) << "the components are drawn independently";
    // An empty integer range has its one value.
    EXPECT_EQ(Eval<std::int32_t>("Random(4, 4)"), 4);
    EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation);
}

TEST_F(ExpressionFunctionsTest, FailuresCarryTheFunctionsMessage) {
    resolver.values["nan"] = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        const char* message;
    };
    // The target is Vector2 throughout, which is why it appears in the messages of Add and Random:
    // adding two Vector3 values fails because the work is chosen by the target and not by the
    // arguments. In the last case 3000000000 is too big for an int32, and a number of that wider
    // type is not taken as a factor.
    const Case vectorCases[] = {
        {"Vector2(1)", "Invalid parameters in Vector2 function."},
        {"Vector2('a', 1)", "Cannot convert string to a number in Vector2 function."},
        {"Vector3(1, 2)", "Invalid parameters in Vector3 function."},
        {"Add(Vector2(1, 1))", "Invalid parameters in Add function."},
        {"Add(Vector3(1, 1, 1), Vector3(1, 1, 1))", "Add function for type Vector2 is not implemented."},
        {"Random(1)", "Invalid parameters in Random function of type Vector2"},
        {"RandomV2(0, 1)", "Invalid parameters in RandomV2 function"},
        {"RandomV3(0, 1)", "Invalid parameters in RandomV3 function"},
        {"Normalize()", "Invalid parameters in Normalize function."},
        {"Normalize(1.0)", "Normalize function for type double is not implemented"},
        {"Scale(Vector2(1, 1))", "Invalid parameters in Scale function."},
        {"Scale(1, Vector2(1, 1))", "Scale function for types int32, Vector2 is not implemented."},
        {"Scale(Vector2(1, 1), Vector3(1, 1, 1))", "Invalid second parameter in Scale function."},
        {"Scale(Vector3(1, 1, 1), 'x')", "Invalid second parameter of type string for Scale function."},
        {"Scale(Vector2(1, 1), 3000000000)", "Invalid second parameter in Scale function."},
    };
    for (const Case& c : vectorCases)
        EXPECT_EQ(FailureOf<glm::vec2>(c.text), c.message) << c.text;
    // With an int32 target, bounds in the wrong order are refused and not swapped. Ceil takes only
    // floating-point values, so even a plain 1 fails, and a NaN or 1e20 is caught because no int32
    // can hold the result.
    const Case numberCases[] = {
        {"Random(0)", "Invalid parameters in Random function of type int32"},
        {"Random(5, 2)", "Random function min 5 is above max 2."},
        {"Random(0, 1e12)", "Random function range is outside the 32-bit integer range."},
        {"Ceil()", "Invalid parameters in Ceil function."},
        {"Ceil(1)", "Ceil function for type int32 is not implemented."},
        {"Ceil(nan)", "Ceil function cannot make a 32-bit integer of nan."},
        {"Ceil(1e20)", "Ceil function cannot make a 32-bit integer of 1e+20."},
        {"Magnitude(1, 2)", "Invalid parameters in Magnitude function."},
        {"Magnitude(2.0)", "Magnitude function for type double is not implemented."},
        {"RandomF(1)", "Invalid parameters in RandomF function"},
    };
    for (const Case& c : numberCases)
        EXPECT_EQ(FailureOf<std::int32_t>(c.text), c.message) << c.text;
    // Bool is a target that Random has no version for, so the call fails although its arguments
    // are valid.
    EXPECT_EQ(FailureOf<bool>("Random(0, 1)"), "Random function for type bool is not implemented.");
    EXPECT_EQ(FailureOf<std::string>("String(1, 2)"), "Invalid number of parameters in String function 2");
    EXPECT_EQ(FailureOf<std::string>("String(null)"), "String function cannot write a text of null.");
}

TEST_F(ExpressionFunctionsTest, TransformFunctionsWalkTheHierarchy) {
    auto* root = platform::GameObject::Create("Root");
    // Creation order sets the child index: A is child 0 and B is child 1.
    auto* a = platform::GameObject::Create("A", root);
    auto* b = platform::GameObject::Create("B", root);
    auto* deep = platform::GameObject::Create("Deep", b);
    resolver.values["root"] = platform::Ref<platform::Transform>(root->GetTransform());
    resolver.values["deep"] = platform::Ref<platform::Transform>(deep->GetTransform());
    // An empty reference stands for a transform that is no longer there. It has the right type, so
    // the functions themselves must notice that it is null.
    resolver.values["gone"] = platform::Ref<platform::Transform>();
    using TransformRef = platform::Ref<platform::Transform>;

    // The name may be a path, with a slash between the levels.
    EXPECT_EQ(Eval<TransformRef>("GetChild(root, 'B/Deep')").Get(), deep->GetTransform());
    // A child that does not exist is an ordinary null result and not an error, so expressions can
    // test for it.
    EXPECT_EQ(Eval<TransformRef>("GetChild(root, 'Nope')").Get(), nullptr);
    EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation);
    EXPECT_EQ(Eval<TransformRef>("GetParent(GetParent(deep))").Get(), root->GetTransform());
    // The top of the hierarchy has no parent, which also gives null.
    EXPECT_EQ(Eval<TransformRef>("GetParent(root)").Get(), nullptr);
    EXPECT_EQ(Eval<std::int32_t>("GetChildIndex(GetChild(root, 'B'))"), 1);
    EXPECT_EQ(Eval<TransformRef>("GetChildAt(root, 0)").Get(), a->GetTransform());
    EXPECT_FALSE(ExpressionEvaluator::hasErrorInEvaluation);

    struct Case {
        const char* text;
        const char* message;
    };
    // The root has two children, so index 2 is the first one past the end. Unlike an unknown name,
    // a bad index is an error. An index written as 1.0 is refused for its type, and the rectangle
    // functions do not accept plain transforms.
    const Case cases[] = {
        {"GetChild(root, 1)", "Invalid parameters in GetChild function."},
        {"GetChild(root)", "Invalid parameters in GetChild function."},
        {"GetParent(1)", "Invalid parameters in GetParent function."},
        {"GetChildIndex(gone)", "Invalid parameters in GetChildIndex function."},
        {"GetChildAt(root, 2)", "Invalid transform or child index in GetChildAt function."},
        {"GetChildAt(root, -1)", "Invalid transform or child index in GetChildAt function."},
        {"GetChildAt(gone, 0)", "Invalid transform or child index in GetChildAt function."},
        {"GetChildAt(root, 1.0)", "Invalid parameters in GetChildAt function."},
        {"GetChildAt(root)", "Function GetChildAt failed at column 1"},
        {"FromToRect(root, root)", "Invalid parameters in FromToRect function."},
        {"ScreenToLocal(root, Vector2(0, 0))",
         "ScreenToLocal function for types Transform, Vector2 is not implemented."},
        {"ScreenToLocal(root)", "Invalid parameters in ScreenToLocal function."},
    };
    // One target type serves all cases, even for functions that return numbers or vectors, because
    // each call fails before its result would be converted.
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf<TransformRef>(c.text), c.message) << c.text;
}

TEST_F(ExpressionFunctionsTest, RectangleFunctionsMapBetweenRectangles) {
    // Screen-space canvas of the world's screen size; two rectangles with different pivots.
    auto* canvas = platform::GameObject::Create("Canvas", nullptr, true);
    auto* from = platform::GameObject::Create("From", canvas, true)->GetRectTransform();
    auto* to = platform::GameObject::Create("To", canvas, true)->GetRectTransform();
    // The two rectangles differ in position, size and pivot, so a mapping that ignored one of
    // these would miss the target point.
    from->anchoredPosition = {100, 50};
    from->pivot = {0, 0};
    to->anchoredPosition = {-20, 10};
    to->sizeDelta = {40, 40};
    resolver.values["from"] = platform::Ref<platform::RectTransform>(from);
    resolver.values["to"] = platform::Ref<platform::RectTransform>(to);

    const glm::vec2 offset = Eval<glm::vec2>("FromToRect(from, to)");
    ASSERT_FALSE(ExpressionEvaluator::hasErrorInEvaluation) << ExpressionEvaluator::errorMessage;
    // Moving `to` there puts its pivot on `from`'s pivot.
    to->anchoredPosition = offset;
    // Both rectangles are read after the move, since the world rectangle depends on the anchored
    // position.
    const platform::Rect f = from->GetWorldRect(), t = to->GetWorldRect();
    // A pivot is a fraction of the rectangle, so its world point is the lower corner plus that
    // fraction of the size. For the pivot (0, 0) this is the corner itself.
    const glm::vec2 fromPivot = f.Min() + from->pivot * f.Size(), toPivot = t.Min() + to->pivot * t.Size();
    EXPECT_NEAR(toPivot.x, fromPivot.x, 1e-3f);
    EXPECT_NEAR(toPivot.y, fromPivot.y, 1e-3f);

    // A screen point 10 right of `to`'s pivot is 5 of its local units once it is scaled by 2.
    to->SetLocalScale({2, 2, 1});
    // Scaling changes the world rectangle, so the one read earlier can no longer be used to find
    // the pivot.
    const platform::Rect scaled = to->GetWorldRect();
    // The offset of (10, -4) from the pivot is divided by the scale of 2, which gives the expected
    // (5, -2).
    resolver.values["point"] = scaled.Min() + to->pivot * scaled.Size() + glm::vec2(10, -4);
    EXPECT_EQ(Eval<glm::vec2>("ScreenToLocal(to, point)"), glm::vec2(5, -2));
}
