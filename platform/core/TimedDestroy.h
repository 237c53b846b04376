#pragma once
// Destroys its own object a set time after it appears: effects, dropped coins, markers.

#include "platform/core/Component.h"

namespace platform {

class TimedDestroy : public Component {
public:
    TimedDestroy() {}
    float seconds = 1.0f;

    RTTR_ENABLE(Component)

protected:
    void Start() override;
};

// Destroys `object` `seconds` from now (game time); nothing for null.
void DestroyAfter(GameObject* object, float seconds);

} // namespace platform
