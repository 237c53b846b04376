/*
 * Registers the collider with RTTR during static initialisation; writing "radius" goes through
 * SetRadius, so a reflected change also calls ShapeChanged.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/physics/SphereCollider.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<SphereCollider>("SphereCollider")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
    RegisterObjectReferences<SphereCollider>();
}
