#pragma once
// The easing curves every tween of the game and of the graphs shapes its progress with. Both
// tween services (the option-table service the game uses and the graphs' pooled tweens) take
// their curves from here, so a curve named the same moves the same everywhere.
//
// Each curve maps a time t within a duration d to a value that is 0 at t = 0 and 1 at t = d (the
// back, bounce and elastic curves leave that range on the way). The formulas are the classic
// easing equations, computed in single precision: stored animations were tuned against exactly
// these values, including the single-precision constants of the bounce curve.

#include <cstdint>

namespace platform {

// The curves a tween can name, in the order stored data numbers them (registered as "EaseType").
enum class Ease : std::int32_t {
    LINEAR = 0,
    CUBIC_IN = 1,
    CUBIC_OUT = 2,
    CUBIC_INOUT = 3,
    QUAD_IN = 4,
    QUAD_OUT = 5,
    QUAD_INOUT = 6,
    QUART_IN = 7,
    QUART_OUT = 8,
    QUART_INOUT = 9,
    QUINT_IN = 10,
    QUINT_OUT = 11,
    QUINT_INOUT = 12,
    EXPO_IN = 13,
    EXPO_OUT = 14,
    EXPO_INOUT = 15,
    SINE_IN = 16,
    SINE_OUT = 17,
    SINE_INOUT = 18,
    BACK_IN = 19,
    BACK_OUT = 20,
    BACK_INOUT = 21,
    BOUNCE_IN = 22,
    BOUNCE_OUT = 23,
    BOUNCE_INOUT = 24,
};

namespace easing {

// The overshoot of the back curves when none is given.
inline constexpr float DEFAULT_AMPLITUDE = 1.70158f;

float Linear(float t, float d);
float CubicIn(float t, float d);
float CubicOut(float t, float d);
float CubicInOut(float t, float d);
float QuadIn(float t, float d);
float QuadOut(float t, float d);
float QuadInOut(float t, float d);
float QuartIn(float t, float d);
float QuartOut(float t, float d);
float QuartInOut(float t, float d);
float QuintIn(float t, float d);
float QuintOut(float t, float d);
float QuintInOut(float t, float d);
float ExpoIn(float t, float d);
float ExpoOut(float t, float d);
float ExpoInOut(float t, float d);
float SineIn(float t, float d);
float SineOut(float t, float d);
float SineInOut(float t, float d);
float BackIn(float t, float d, float amplitude = DEFAULT_AMPLITUDE);
float BackOut(float t, float d, float amplitude = DEFAULT_AMPLITUDE);
float BackInOut(float t, float d, float amplitude = DEFAULT_AMPLITUDE);
float BounceIn(float t, float d);
float BounceOut(float t, float d);
float BounceInOut(float t, float d);
// Two families no Ease value selects; callers name them directly.
float CircleIn(float t, float d);
float CircleOut(float t, float d);
float CircleInOut(float t, float d);
// A period of 0 means 0.3 d (0.45 d for in-out); an amplitude below 1 means 1.
float ElasticIn(float t, float d, float period, float amplitude);
float ElasticOut(float t, float d, float period, float amplitude);
float ElasticInOut(float t, float d, float period, float amplitude);

} // namespace easing

// The curve `ease` names at t within d. A value outside the enumeration (stored data from
// elsewhere) yields 0 and clears *known, so the caller can report it in its own words.
float EvaluateEase(float t, float d, Ease ease, bool* known = nullptr);
// The curve value at `progress` (0..1) scaled onto from..to.
float EaseValue(float from, float to, float progress, Ease ease, bool* known = nullptr);

// Whether an integer read from data names a curve.
constexpr bool IsKnownEase(std::int32_t value) {
    return value >= 0 && value <= 24;
}

} // namespace platform
