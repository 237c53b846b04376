/*
 * Lets RTTR read and write a component's enabled flag by name.
 */
#include "platform/core/Component.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using platform::Component;
    rttr::registration::class_<Component>("Component")
        .property("enabled", &Component::IsEnabled, &Component::SetEnabled);
}
