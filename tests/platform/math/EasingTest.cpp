/*
 * Checks the easing curves at their ends, at known points between and for values outside the enum.
 * EvaluateEase turns elapsed time and a duration into eased progress, and EaseValue applies such
 * progress between a start and an end value. Most checks go through the Ease enum; the last test
 * calls the curve functions directly.
 */
#include "platform/math/Easing.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Kept by hand: a curve added to the enum is only covered by the loop below once it is listed
// here.
constexpr Ease ALL[] = {
    Ease::LINEAR,     Ease::CUBIC_IN,   Ease::CUBIC_OUT,   Ease::CUBIC_INOUT, Ease::QUAD_IN,
    Ease::QUAD_OUT,   Ease::QUAD_INOUT, Ease::QUART_IN,    Ease::QUART_OUT,   Ease::QUART_INOUT,
    Ease::QUINT_IN,   Ease::QUINT_OUT,  Ease::QUINT_INOUT, Ease::EXPO_IN,     Ease::EXPO_OUT,
    Ease::EXPO_INOUT, Ease::SINE_IN,    Ease::SINE_OUT,    Ease::SINE_INOUT,  Ease::BACK_IN,
    Ease::BACK_OUT,   Ease::BACK_INOUT, Ease::BOUNCE_IN,   Ease::BOUNCE_OUT,  Ease::BOUNCE_INOUT};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : ALL) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Starts as false so that a true afterwards must have been written by the call.
        bool known = false;
        EXPECT_NEAR(EvaluateEase(0.0f, 1.0f, ease, &known), 0.0f, 1e-3f);
        EXPECT_TRUE(known);
        EXPECT_NEAR(EvaluateEase(1.0f, 1.0f, ease), 1.0f, 1e-3f);
        // The duration scales time: half of 4 seconds is half of 1.
        EXPECT_FLOAT_EQ(EvaluateEase(2.0f, 4.0f, ease), EvaluateEase(0.5f, 1.0f, ease));
    }
}

TEST(Easing, ValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float progress;
        float expected;
    };
    // Expected values are ten times the eased progress, as the range is 0 to 10. CUBIC_OUT at 0.5
    // is 1 - 0.5^3 = 0.875, giving 8.75; CUBIC_INOUT at 0.25 is 4 * 0.25^3 = 0.0625, giving 0.625.
    const Case cases[] = {
        {Ease::QUAD_IN, 0.5f, 2.5f},      {Ease::QUAD_INOUT, 0.5f, 5.0f},
        {Ease::CUBIC_OUT, 0.5f, 8.75f},   {Ease::CUBIC_INOUT, 0.25f, 0.625f},
        {Ease::SINE_INOUT, 0.5f, 5.0f},   {Ease::QUART_IN, 0.5f, 0.625f},
        {Ease::QUINT_OUT, 0.5f, 9.6875f}, {Ease::BOUNCE_OUT, 0.5f, 7.65625f},
        {Ease::LINEAR, 0.3f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(0.0f, 10.0f, c.progress, c.ease), c.expected, 1e-4f);
    }
}

TEST(Easing, ExactEndsAndOvershoots) {
    // Compared exactly, since a bare 2^(10(t - 1)) gives about 0.00098 at 0, which the 1e-3
    // tolerance of the first test would let through.
    EXPECT_EQ(EvaluateEase(0.0f, 1.0f, Ease::EXPO_IN), 0.0f);
    EXPECT_EQ(EvaluateEase(1.0f, 1.0f, Ease::EXPO_OUT), 1.0f);
    EXPECT_EQ(EvaluateEase(0.0f, 1.0f, Ease::EXPO_INOUT), 0.0f);
    EXPECT_EQ(EvaluateEase(1.0f, 1.0f, Ease::EXPO_INOUT), 1.0f);
    // Back out passes its end before settling; back in dips below its start first.
    EXPECT_GT(EvaluateEase(0.7f, 1.0f, Ease::BACK_OUT), 1.0f);
    EXPECT_LT(EvaluateEase(0.3f, 1.0f, Ease::BACK_IN), 0.0f);
    // Exactly halfway the in-out curves take their second formula, which meets the first.
    EXPECT_NEAR(EvaluateEase(0.5f, 1.0f, Ease::QUART_INOUT), 0.5f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(0.5f, 1.0f, Ease::BOUNCE_INOUT), 0.5f, 1e-6f);
}

TEST(Easing, AValueOutsideTheTableYieldsZeroAndSaysSo) {
    // Starts as true so that the false below proves the call wrote it.
    bool known = true;
    EXPECT_EQ(EvaluateEase(0.5f, 1.0f, static_cast<Ease>(25), &known), 0.0f);
    EXPECT_FALSE(known);
    // Unknown curves ease to 0, so the value stays at its start, 3, and does not move towards 10.
    EXPECT_EQ(EaseValue(3.0f, 10.0f, 0.5f, static_cast<Ease>(-1)), 3.0f);
    EXPECT_FALSE(IsKnownEase(25));
    EXPECT_TRUE(IsKnownEase(24));
}

TEST(Easing, CircleAndElasticFamilies) {
    using namespace easing;
    EXPECT_NEAR(CircleIn(1.0f, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(CircleOut(0.0f, 1.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(CircleInOut(0.5f, 1.0f), 0.5f, 1e-6f);
    EXPECT_EQ(ElasticIn(0.0f, 1.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(ElasticOut(1.0f, 1.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(ElasticInOut(1.0f, 1.0f, 0.0f, 0.0f), 1.0f);
    // With the default period the out curve overshoots and rings back.
    EXPECT_GT(ElasticOut(0.1f, 1.0f, 0.0f, 0.0f), 1.0f);
    // Back curves with a given amplitude: 0 overshoot is the cubic.
    EXPECT_NEAR(BackIn(0.5f, 1.0f, 0.0f), CubicIn(0.5f, 1.0f), 1e-6f);
}

} // namespace
