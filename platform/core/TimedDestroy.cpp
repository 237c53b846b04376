#include "platform/core/TimedDestroy.h"

#include "platform/core/World.h"

namespace platform {

void DestroyAfter(GameObject* object, float seconds) {
    if (object != nullptr) object->AddComponent<TimedDestroy>()->seconds = seconds;
}

void TimedDestroy::Start() {
    Invoke([this] { Destroy(GetGameObject()); }, seconds);
}

} // namespace platform
