#pragma once
// One timed state of a StateAnimator: entered when `parameter` is set to `whenTrue`, over after
// `duration` seconds at speed 1, when it runs the method named `endCall` on its object.

#include <string>

namespace platform {

struct AnimatorState {
    std::string name;
    std::string parameter; // empty: entered only by Play or by setting currentState
    bool whenTrue = true;
    float duration = 0.0f;
    std::string endCall; // empty: nothing to call
    bool loop = false;
};

} // namespace platform
