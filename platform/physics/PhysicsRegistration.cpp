/*
 * Exposes Physics::SyncTransforms to RTTR reflection under the class name "Physics".
 */
#include "platform/physics/Physics.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using platform::Physics;
    rttr::registration::class_<Physics>("Physics").method("SyncTransforms", &Physics::SyncTransforms);
}
