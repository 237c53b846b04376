// A scene adds the event system by name ({"type": "EventSystem"}) and tools read its pointer settings.
#include "platform/assets/AssetReferences.h"
#include "platform/events/EventSystem.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<EventSystem>("EventSystem")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("dragThreshold", &EventSystem::dragThreshold)
        .method("Current", &EventSystem::Current);

    RegisterObjectReferences<EventSystem>();
}
