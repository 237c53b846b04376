// Every object shows its instance id, the id the automation console follows with @ID.
#include "platform/core/Object.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    rttr::registration::class_<platform::Object>("Object").property_readonly(
        "instanceId", &platform::Object::GetInstanceId);
}
