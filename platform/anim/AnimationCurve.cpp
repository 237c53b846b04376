/*
 * Evaluates a keyframed curve by clamping outside the keys and blending between the two neighbours
 * inside them, and checks that the keys suit that search.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Written as a negation so that a NaN time also returns here and never reaches the search.
    if (!(time > keys.front().time)) return keys.front().value;
    if (!(time < keys.back().time)) return keys.back().value;
    // The first key after `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;
    // An infinite slope would turn the sum below into infinity or NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per second, so span scales them. Linear(0, 0, 2, 10) has slope 5; at time 1
    // this gives 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool AnimationCurve::IsWellFormed() const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || !std::isfinite(keys[i].value)) return false;
        if (std::isnan(keys[i].inTangent) || std::isnan(keys[i].outTangent)) return false;
        // Equal times are allowed and form a jump.
        if (i > 0 && keys[i].time < keys[i - 1].time) return false;
    }
    return true;
}

AnimationCurve AnimationCurve::Linear(float start, float from, float end, float to) {
    const float slope = end > start ? (to - from) / (end - start) : 0.0f;
    return AnimationCurve{{{start, from, slope, slope}, {end, to, slope, slope}}};
}

} // namespace platform
