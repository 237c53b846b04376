/*
 * Maps the graph's ease types and a set of named curve functions onto the platform's easing
 * library, which does the arithmetic. Evaluate chooses a curve at run time from an EaseType; the
 * named functions serve callers that know the curve beforehand. Evaluate does not go through the
 * named functions, so a change to one of them does not reach it.
 */
#include "vyre/tween/EaseFunctions.h"

#include "platform/core/Log.h"

namespace Vyre {

namespace e = platform::easing;

// The three back curves are handled first because they take an amplitude, which the general
// platform call below has no argument for. All other types are translated by ToPlatformEase and
// evaluated there.
float EaseFunctions::Evaluate(float time, float duration, EaseType easing) {
    if (easing == EaseType::BACK_IN) return e::BackIn(time, duration, defaultAmplitude);
    if (easing == EaseType::BACK_OUT) return e::BackOut(time, duration, defaultAmplitude);
    if (easing == EaseType::BACK_INOUT) return e::BackInOut(time, duration, defaultAmplitude);
    bool known = false;
    const float value = platform::EvaluateEase(time, duration, ToPlatformEase(easing), &known);
    // An unrecognised type is logged but not stopped: the caller still receives whatever the
    // platform returned for it.
    if (!known) platform::Log::Error("Unknown easing state!");
    return value;
}

// From here to CircleInOut the functions take no shape argument and hand over time and duration
// unchanged. Nothing is clamped or checked on the way, so a zero duration or a time past the end
// is left to the platform curve.
float EaseFunctions::Linear(float time, float duration) {
    return e::Linear(time, duration);
}
float EaseFunctions::CubicIn(float time, float duration) {
    return e::CubicIn(time, duration);
}
float EaseFunctions::CubicOut(float time, float duration) {
    return e::CubicOut(time, duration);
}
float EaseFunctions::CubicInOut(float time, float duration) {
    return e::CubicInOut(time, duration);
}
float EaseFunctions::QuadIn(float time, float duration) {
    return e::QuadIn(time, duration);
}
float EaseFunctions::QuadOut(float time, float duration) {
    return e::QuadOut(time, duration);
}
float EaseFunctions::QuadInOut(float time, float duration) {
    return e::QuadInOut(time, duration);
}
float EaseFunctions::QuartIn(float time, float duration) {
    return e::QuartIn(time, duration);
}
float EaseFunctions::QuartOut(float time, float duration) {
    return e::QuartOut(time, duration);
}
float EaseFunctions::QuartInOut(float time, float duration) {
    return e::QuartInOut(time, duration);
}
float EaseFunctions::QuintIn(float time, float duration) {
    return e::QuintIn(time, duration);
}
float EaseFunctions::QuintOut(float time, float duration) {
    return e::QuintOut(time, duration);
}
float EaseFunctions::QuintInOut(float time, float duration) {
    return e::QuintInOut(time, duration);
}
float EaseFunctions::ExpoIn(float time, float duration) {
    return e::ExpoIn(time, duration);
}
float EaseFunctions::ExpoOut(float time, float duration) {
    return e::ExpoOut(time, duration);
}
float EaseFunctions::ExpoInOut(float time, float duration) {
    return e::ExpoInOut(time, duration);
}
float EaseFunctions::SineIn(float time, float duration) {
    return e::SineIn(time, duration);
}
float EaseFunctions::SineOut(float time, float duration) {
    return e::SineOut(time, duration);
}
float EaseFunctions::SineInOut(float time, float duration) {
    return e::SineInOut(time, duration);
}
float EaseFunctions::BounceIn(float time, float duration) {
    return e::BounceIn(time, duration);
}
float EaseFunctions::BounceOut(float time, float duration) {
    return e::BounceOut(time, duration);
}
float EaseFunctions::BounceInOut(float time, float duration) {
    return e::BounceInOut(time, duration);
}
float EaseFunctions::CircleIn(float time, float duration) {
    return e::CircleIn(time, duration);
}
float EaseFunctions::CircleOut(float time, float duration) {
    return e::CircleOut(time, duration);
}
float EaseFunctions::CircleInOut(float time, float duration) {
    return e::CircleInOut(time, duration);
}
// The back functions take the amplitude from the caller, whereas Evaluate supplies
// `defaultAmplitude`. The two routes therefore use the same amplitude only if that value is passed
// here.
float EaseFunctions::BackIn(float time, float duration, float amplitude) {
    return e::BackIn(time, duration, amplitude);
}
float EaseFunctions::BackOut(float time, float duration, float amplitude) {
    return e::BackOut(time, duration, amplitude);
}
float EaseFunctions::BackInOut(float time, float duration, float amplitude) {
    return e::BackInOut(time, duration, amplitude);
}
// In the elastic functions the period comes before the amplitude. Both are floats, so swapped
// arguments would compile and silently give a different curve. Evaluate passes neither of them for
// elastic types, so a caller that needs its own values has to use these functions.
float EaseFunctions::ElasticIn(float time, float duration, float period, float amplitude) {
    return e::ElasticIn(time, duration, period, amplitude);
}
float EaseFunctions::ElasticOut(float time, float duration, float period, float amplitude) {
    return e::ElasticOut(time, duration, period, amplitude);
}
float EaseFunctions::ElasticInOut(float time, float duration, float period, float amplitude) {
    return e::ElasticInOut(time, duration, period, amplitude);
}

} // namespace Vyre
