/*
 * Registers BoxCollider for creation by name as a raw pointer; size goes through its setter, so
 * changes reach ShapeChanged.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/physics/BoxCollider.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<BoxCollider>("BoxCollider")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
    RegisterObjectReferences<BoxCollider>();
}
