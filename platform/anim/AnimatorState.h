#pragma once
// One timed state of a StateAnimator: entered when `parameter` is set to `whenTrue`, over after
// `duration` seconds at speed 1, when it runs the method named `endCall` on its object. A state with
// a clip plays it on the animator's object at the state's clock, ending on the clip's pose at
// `duration`.

#include <string>

namespace platform {

class AnimationClip;

struct AnimatorState {
    std::string name;
    std::string parameter; // empty: entered only by Play or by setting currentState
    bool whenTrue = true;
    float duration = 0.0f;
    std::string endCall; // empty: nothing to call
    bool loop = false;
    AnimationClip* clip = nullptr; // a data asset, alive for the whole run
};

} // namespace platform
