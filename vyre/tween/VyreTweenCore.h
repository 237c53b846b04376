#pragma once
// The hidden driver of the graphs' tweens: one persistent scene object ("VyreTweenCore", surviving
// scene loads) whose component advances every running tween once per frame by the game's frame
// time. Created by the first tween. Tweens that callbacks create during a frame's walk start
// moving in the next frame (see VyreTween).

#include "platform/core/Component.h"

namespace Vyre {

class VyreTweenCore : public platform::Component {
public:
    VyreTweenCore() {}
    static inline bool _initialized = false;

    static void Initialize();
    static void UpdateInternal(float deltaTime);

    RTTR_ENABLE(platform::Component)

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<platform::GameObject> driver;
};

} // namespace Vyre
