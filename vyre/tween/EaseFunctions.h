#pragma once
// The easing catalogue under the names graphs use. Every curve is computed by the platform's easing
// (one set of formulas for the game's tweens and the graphs'); Evaluate adds the report of a curve
// number that names none.

#include "vyre/tween/EaseType.h"

namespace Vyre {

class EaseFunctions {
public:
    static inline float defaultPeriod = 0.0f;
    static inline float defaultAmplitude = 1.70158f;

    // The curve value for `time` within `duration`. A value outside EaseType logs "Unknown easing
    // state!" and yields 0.
    static float Evaluate(float time, float duration, EaseType easing);

    static float Linear(float time, float duration);
    static float CubicIn(float time, float duration);
    static float CubicOut(float time, float duration);
    static float CubicInOut(float time, float duration);
    static float QuadIn(float time, float duration);
    static float QuadOut(float time, float duration);
    static float QuadInOut(float time, float duration);
    static float QuartIn(float time, float duration);
    static float QuartOut(float time, float duration);
    static float QuartInOut(float time, float duration);
    static float QuintIn(float time, float duration);
    static float QuintOut(float time, float duration);
    static float QuintInOut(float time, float duration);
    static float ExpoIn(float time, float duration);
    static float ExpoOut(float time, float duration);
    static float ExpoInOut(float time, float duration);
    static float SineIn(float time, float duration);
    static float SineOut(float time, float duration);
    static float SineInOut(float time, float duration);
    static float BounceIn(float time, float duration);
    static float BounceOut(float time, float duration);
    static float BounceInOut(float time, float duration);
    static float BackIn(float time, float duration, float amplitude);
    static float BackOut(float time, float duration, float amplitude);
    static float BackInOut(float time, float duration, float amplitude);
    static float CircleIn(float time, float duration);
    static float CircleOut(float time, float duration);
    static float CircleInOut(float time, float duration);
    static float ElasticIn(float time, float duration, float period, float amplitude);
    static float ElasticOut(float time, float duration, float period, float amplitude);
    static float ElasticInOut(float time, float duration, float period, float amplitude);
};

} // namespace Vyre
