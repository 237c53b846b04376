/*
 * Describes Transform to RTTR during static initialization, so that code holding just the type
 * name can create one and read or write its placement.
 */
#include "platform/core/Transform.h"

#include <rttr/registration>

// Each property is bound to a getter and setter pair, so a reflected write runs Transform's own
// setter. The as_raw_ptr policy makes a reflected construction return a plain pointer, which the
// caller must take ownership of.
RTTR_REGISTRATION {
    using namespace rttr;
    using platform::Transform;
    registration::class_<Transform>("Transform")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .property("position", &Transform::GetPosition, &Transform::SetPosition)
        .property("rotation", &Transform::GetRotation, &Transform::SetRotation)
        .property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
        .property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles);
}
