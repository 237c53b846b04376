#pragma once
// A keyframed float curve: keys of (time, value) with an incoming and an outgoing slope, evaluated
// between two keys as a cubic Hermite segment. Before the first key and after the last the curve
// holds their values. An infinite slope on either side of a segment makes it a step: the value
// stays the earlier key's until the later key's time.

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at this key, value per second
    float outTangent = 0.0f; // slope leaving it
};

struct AnimationCurve {
    // In ascending time; content is held to that when it loads.
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
    // The time of the last key (0 without keys).
    float Length() const { return keys.empty() ? 0.0f : keys.back().time; }
    // Whether the keys are in ascending order of time, with finite times and values.
    bool IsWellFormed() const;

    // A straight line from (start, from) to (end, to).
    static AnimationCurve Linear(float start, float from, float end, float to);
};

} // namespace platform
