/*
 * Computes the easing curves and picks one by its Ease value. EaseValue scales a curve onto a
 * range by calling EvaluateEase with a duration of 1, and EvaluateEase passes t and d on to the
 * matching function in the easing namespace. The functions hold no state and do not clamp t, so a
 * time outside 0..d extrapolates the formula. They divide by d, which therefore has to be nonzero.
 */
#include "platform/math/Easing.h"

#include <cmath>

namespace platform {
namespace easing {
namespace {

// Single-precision constants, as the stored animations were tuned with.
constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 2.0f * PI;

float Pow2(float x) {
    return std::exp2(x);
}

// The in-out curves take their first half while c = t / (d / 2) is below 1.
float Half(float t, float d) {
    // Yields 0..2 over the duration: with d = 2, t = 1.5 gives 1.5, which is in the second half.
    return t / (d * 0.5f);
}

} // namespace

float Linear(float t, float d) {
    return t / d;
}

float CubicIn(float t, float d) {
    const float r = t / d;
    return r * r * r;
}
float CubicOut(float t, float d) {
    // Shifting r to -1..0 runs the cubic backwards from its end, so the curve starts fast and
    // flattens out at t = d.
    const float r = t / d - 1.0f;
    return r * r * r + 1.0f;
}
float CubicInOut(float t, float d) {
    float c = Half(t, d);
    if (c < 1.0f) return 0.5f * c * c * c;
    // The second half is the first one mirrored about the midpoint. For t = 0.75 and d = 1, c is
    // 1.5, becomes -0.5, and the result is 0.5 * (-0.125 + 2) = 0.9375.
    c -= 2.0f;
    return 0.5f * (c * c * c + 2.0f);
}

float QuadIn(float t, float d) {
    const float r = t / d;
    return r * r;
}
float QuadOut(float t, float d) {
    const float r = t / d;
    return -r * (r - 2.0f);
}
float QuadInOut(float t, float d) {
    const float c = Half(t, d);
    if (c < 1.0f) return 0.5f * c * c;
    // Both branches give 0.5 at c = 1, so the halves join without a jump; c = 1.5 gives -0.5 *
    // (-0.75 - 1) = 0.875.
    return -0.5f * ((c - 1.0f) * (c - 3.0f) - 1.0f);
}

float QuartIn(float t, float d) {
    const float r = t / d;
    return r * r * r * r;
}
float QuartOut(float t, float d) {
    const float r = t / d - 1.0f;
    // An even power loses the sign of r, so the result is negated here, unlike in the cubic and
    // quintic versions.
    return -(r * r * r * r - 1.0f);
}
float QuartInOut(float t, float d) {
    float c = Half(t, d);
    if (c < 1.0f) return 0.5f * c * c * c * c;
    c -= 2.0f;
    return -0.5f * (c * c * c * c - 2.0f);
}

float QuintIn(float t, float d) {
    const float r = t / d;
    return r * r * r * r * r;
}
float QuintOut(float t, float d) {
    const float r = t / d - 1.0f;
    return r * r * r * r * r + 1.0f;
}
float QuintInOut(float t, float d) {
    float c = Half(t, d);
    if (c < 1.0f) return 0.5f * c * c * c * c * c;
    c -= 2.0f;
    return 0.5f * (c * c * c * c * c + 2.0f);
}

float ExpoIn(float t, float d) {
    // The power never reaches 0: at t = 0 it would still be 2^-10, about 0.001. The exact test
    // makes the curve start at 0.
    return t == 0.0f ? 0.0f : Pow2(10.0f * (t / d - 1.0f));
}
float ExpoOut(float t, float d) {
    // Without the test the curve would end at 1 - 2^-10, about 0.999, and a tween would stop just
    // short of its target.
    return t == d ? 1.0f : 1.0f - Pow2(-10.0f * t / d);
}
float ExpoInOut(float t, float d) {
    if (t == 0.0f) return 0.0f;
    if (t == d) return 1.0f;
    const float c = Half(t, d);
    if (c < 1.0f) return 0.5f * Pow2(10.0f * (c - 1.0f));
    return 0.5f * (2.0f - Pow2(-10.0f * (c - 1.0f)));
}

float SineIn(float t, float d) {
    return 1.0f - std::cos(t / d * HALF_PI);
}
float SineOut(float t, float d) {
    return std::sin(t / d * HALF_PI);
}
float SineInOut(float t, float d) {
    // The cosine falls from 1 to -1 over the duration; subtracting 1 and halving with the sign
    // flipped turns that into 0..1.
    return -0.5f * (std::cos(PI * t / d) - 1.0f);
}

float BackIn(float t, float d, float s) {
    const float r = t / d;
    // The curve is negative while r is below s / (s + 1). With the default s, r = 0.5 gives 0.25 *
    // (1.35079 - 1.70158), about -0.088, so the value first backs away from its target.
    return r * r * ((s + 1.0f) * r - s);
}
float BackOut(float t, float d, float s) {
    const float r = t / d - 1.0f;
    return r * r * ((s + 1.0f) * r + s) + 1.0f;
}
float BackInOut(float t, float d, float s) {
    // Enlarges the overshoot for the in-out form, where each half is scaled by 0.5; the default
    // 1.70158 becomes about 2.595.
    s *= 1.525f;
    float c = Half(t, d);
    if (c < 1.0f) return 0.5f * (c * c * ((s + 1.0f) * c - s));
    c -= 2.0f;
    return 0.5f * (c * c * ((s + 1.0f) * c + s) + 2.0f);
}

float BounceOut(float t, float d) {
    // Four parabolas of equal steepness, each shifted to its own low point: 0, 0.75, 0.9375 and
    // 0.984375. They meet at 1, the moments of impact. For instance u = 0.5 falls in the second
    // one: u becomes about -0.04545 and the result is 0.015625 + 0.75 = 0.765625.
    float u = t / d;
    // 1 / 2.75 as a float, compared in double as the tuned data expects.
    if (static_cast<double>(u) < 0.363636374473572) return 7.5625f * u * u;
    if (u < 0.72727275f) {
        u -= 0.5454546f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 0.90909094f) {
        u -= 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 0.9545454f;
    return 7.5625f * u * u + 0.984375f;
}
float BounceIn(float t, float d) {
    // BounceOut played backwards and upside down, so the small bounces come first.
    return 1.0f - BounceOut(d - t, d);
}
float BounceInOut(float t, float d) {
    // Each half runs a whole bounce curve at double speed and half height; both give 0.5 at the
    // midpoint.
    if (t < d * 0.5f) return 0.5f * BounceIn(t * 2.0f, d);
    return 0.5f * BounceOut(t * 2.0f - d, d) + 0.5f;
}

float CircleIn(float t, float d) {
    const float r = t / d;
    // A quarter circle: r = 0.6 gives 1 - 0.8 = 0.2. Beyond t = d the root's argument turns
    // negative and the result is NaN, so callers of the circle curves must keep t within 0..d.
    return -(std::sqrt(1.0f - r * r) - 1.0f);
}
float CircleOut(float t, float d) {
    const float r = t / d - 1.0f;
    return std::sqrt(1.0f - r * r);
}
float CircleInOut(float t, float d) {
    float c = Half(t, d);
    if (c < 1.0f) return -0.5f * (std::sqrt(1.0f - c * c) - 1.0f);
    c -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - c * c) + 1.0f);
}

namespace {
// The phase shift q of the elastic curves, with the amplitude raised to 1 where it is below.
float ElasticShift(float period, float& amplitude) {
    // The arcsine below is undefined for amplitudes under 1. At exactly 1 it gives a quarter
    // period, the same as this branch.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Chosen so that amplitude * sin(-q * TWO_PI / period) is -1, which is what makes the elastic
    // curves meet their end values.
    return period / TWO_PI * std::asin(1.0f / amplitude);
}
} // namespace

float ElasticIn(float t, float d, float p, float a) {
    if (t == 0.0f) return 0.0f;
    const float r = t / d;
    // The endpoints are returned exactly, as the decaying sine would only come near 0 at the start
    // and could round at the end.
    if (r == 1.0f) return 1.0f;
    if (p == 0.0f) p = d * 0.3f;
    // May raise a, so it has to run before a is used in the result.
    const float q = ElasticShift(p, a);
    const float k = r - 1.0f;
    return -(a * Pow2(10.0f * k) * std::sin((k * d - q) * TWO_PI / p));
}
float ElasticOut(float t, float d, float p, float a) {
    if (t == 0.0f) return 0.0f;
    const float r = t / d;
    if (r == 1.0f) return 1.0f;
    if (p == 0.0f) p = d * 0.3f;
    const float q = ElasticShift(p, a);
    return a * Pow2(-10.0f * r) * std::sin((r * d - q) * TWO_PI / p) + 1.0f;
}
float ElasticInOut(float t, float d, float p, float a) {
    if (t == 0.0f) return 0.0f;
    const float c = Half(t, d);
    if (c == 2.0f) return 1.0f;
    if (p == 0.0f) p = d * 0.45f;
    const float q = ElasticShift(p, a);
    // Runs from -1 to 1 with 0 at the midpoint, so the swing grows towards the middle and decays
    // after it; both branches give 0.5 there.
    const float k = c - 1.0f;
    if (c < 1.0f) return -0.5f * a * Pow2(10.0f * k) * std::sin((k * d - q) * TWO_PI / p);
    return 0.5f * a * Pow2(-10.0f * k) * std::sin((k * d - q) * TWO_PI / p) + 1.0f;
}

} // namespace easing

float EvaluateEase(float t, float d, Ease ease, bool* known) {
    using namespace easing;
    // Set before the switch because every case returns directly; only a value that matches no case
    // reaches the lines that clear it.
    if (known != nullptr) *known = true;
    switch (ease) {
    case Ease::LINEAR:
        return Linear(t, d);
    case Ease::CUBIC_IN:
        return CubicIn(t, d);
    case Ease::CUBIC_OUT:
        return CubicOut(t, d);
    case Ease::CUBIC_INOUT:
        return CubicInOut(t, d);
    case Ease::QUAD_IN:
        return QuadIn(t, d);
    case Ease::QUAD_OUT:
        return QuadOut(t, d);
    case Ease::QUAD_INOUT:
        return QuadInOut(t, d);
    case Ease::QUART_IN:
        return QuartIn(t, d);
    case Ease::QUART_OUT:
        return QuartOut(t, d);
    case Ease::QUART_INOUT:
        return QuartInOut(t, d);
    case Ease::QUINT_IN:
        return QuintIn(t, d);
    case Ease::QUINT_OUT:
        return QuintOut(t, d);
    case Ease::QUINT_INOUT:
        return QuintInOut(t, d);
    case Ease::EXPO_IN:
        return ExpoIn(t, d);
    case Ease::EXPO_OUT:
        return ExpoOut(t, d);
    case Ease::EXPO_INOUT:
        return ExpoInOut(t, d);
    case Ease::SINE_IN:
        return SineIn(t, d);
    case Ease::SINE_OUT:
        return SineOut(t, d);
    case Ease::SINE_INOUT:
        return SineInOut(t, d);
    case Ease::BACK_IN:
        return BackIn(t, d);
    case Ease::BACK_OUT:
        return BackOut(t, d);
    case Ease::BACK_INOUT:
        return BackInOut(t, d);
    case Ease::BOUNCE_IN:
        return BounceIn(t, d);
    case Ease::BOUNCE_OUT:
        return BounceOut(t, d);
    case Ease::BOUNCE_INOUT:
        return BounceInOut(t, d);
    }
    if (known != nullptr) *known = false;
    return 0.0f;
}

float EaseValue(float from, float to, float progress, Ease ease, bool* known) {
    // An unknown ease evaluates to 0 and so yields from. QUAD_IN from 10 to 20 at progress 0.5
    // gives 10 + 10 * 0.25 = 12.5. Curves that overshoot carry the result past from or to.
    return from + (to - from) * EvaluateEase(progress, 1.0f, ease, known);
}

} // namespace platform
