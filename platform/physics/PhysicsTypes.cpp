// Reflection of the colliders, so content gives objects volumes by name
// ({"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true}) and tools read them.
#include "platform/assets/AssetReferences.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <rttr/registration>

// The registered strings are the names content uses, so changing one breaks the data that refers
// to it. Center, radius and size go through setters because they shape the volume kept in the
// physics snapshot; isTrigger can be a plain field, since queries and the trigger phase read it
// from the collider itself. The as_raw_ptr policy makes the constructors return a plain pointer,
// so whoever creates the collider must take ownership.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    // Abstract: no constructor.
    registration::class_<Collider>("Collider")
        .property("isTrigger", &Collider::isTrigger)
        .property("center", &Collider::GetCenter, &Collider::SetCenter)
        .method("OverlapsSphere", &Collider::OverlapsSphere)
        .method("Overlaps", &Collider::Overlaps);
    registration::class_<SphereCollider>("SphereCollider")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
    registration::class_<BoxCollider>("BoxCollider")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);

    registration::class_<Physics>("Physics").method("SyncTransforms", &Physics::SyncTransforms);

    RegisterObjectReferences<Collider>();
    RegisterObjectReferences<SphereCollider>();
    RegisterObjectReferences<BoxCollider>();
}
