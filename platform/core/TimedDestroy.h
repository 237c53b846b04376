#pragma once
// Destroys (or recycles) its own object a set time after it appears: effects, dropped coins,
// markers.

#include "platform/core/Component.h"
#include "platform/core/RecycleSink.h"

namespace platform {

class TimedDestroy : public Component {
public:
    TimedDestroy() {}
    float seconds = 1.0f;
    RecycleSink* recycleTo = nullptr; // where the object goes when its time is up; null: destroyed

    RTTR_ENABLE(Component)

protected:
    void Start() override;
};

// Destroys `object` `seconds` from now (game time); nothing for null.
void DestroyAfter(GameObject* object, float seconds);
// Recycles `object` into sink `seconds` from now (destroys it for a null sink). A pool drops the
// timer with the rest of what a use added, so each use gets a timer of its own.
void RecycleAfter(GameObject* object, float seconds, RecycleSink* sink);

} // namespace platform
