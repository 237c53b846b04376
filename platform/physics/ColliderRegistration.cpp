// Content gives objects volumes by name ({"class": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}).
#include "platform/assets/AssetReferences.h"
#include "platform/physics/Collider.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    // Abstract: no constructor.
    registration::class_<Collider>("Collider")
        .property("isTrigger", &Collider::isTrigger)
        .property("center", &Collider::GetCenter, &Collider::SetCenter)
        .method("OverlapsSphere", &Collider::OverlapsSphere)
        .method("Overlaps", &Collider::Overlaps);
    RegisterObjectReferences<Collider>();
}
