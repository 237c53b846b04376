#include "platform/core/TimedDestroy.h"

#include "platform/core/World.h"

#include <rttr/registration>

namespace platform {

void DestroyAfter(GameObject* object, float seconds) {
    if (object != nullptr) object->AddComponent<TimedDestroy>()->seconds = seconds;
}

void TimedDestroy::Start() {
    Invoke([this] { Destroy(GetGameObject()); }, seconds);
}

} // namespace platform

RTTR_REGISTRATION {
    rttr::registration::class_<platform::TimedDestroy>("TimedDestroy")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("seconds", &platform::TimedDestroy::seconds);
}
