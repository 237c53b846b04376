/*
 * Attaches a timer component to an object; its Start schedules the recycling.
 */
#include "platform/core/TimedDestroy.h"

#include "platform/core/World.h"

namespace platform {

void DestroyAfter(GameObject* object, float seconds) {
    if (object != nullptr) object->AddComponent<TimedDestroy>()->seconds = seconds;
}

void RecycleAfter(GameObject* object, float seconds, RecycleSink* sink) {
    if (object == nullptr) return;
    auto* timer = object->AddComponent<TimedDestroy>();
    timer->seconds = seconds;
    timer->recycleTo = sink;
}

void TimedDestroy::Start() {
    // Start must run after the helpers set seconds, which is read here; recycleTo is read only
    // when the timer fires.
    Invoke(
        [this] {
            if (World* w = GetGameObject()->GetWorld()) w->Recycle(GetGameObject(), recycleTo);
        },
        seconds);
}

} // namespace platform
