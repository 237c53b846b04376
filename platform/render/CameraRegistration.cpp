// Tools ask the camera where world points show, and which ray a screen point casts.
#include "platform/assets/AssetReferences.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"

#include <rttr/registration>

// Ray is built as a plain value, while a Camera is created with new and handed out as a raw
// pointer, so whoever constructs one must see to its lifetime. The quoted names are the keys for
// lookups at run time, so renaming one breaks callers that use it. Properties write directly to
// the fields, without running the range checks in Awake again.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<Ray>("Ray")
        .constructor<>()(policy::ctor::as_object)
        .property("origin", &Ray::origin)
        .property("direction", &Ray::direction)
        .method("GetPoint", &Ray::GetPoint);

    registration::class_<Camera>("Camera")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("fieldOfView", &Camera::fieldOfView)
        .property("orthographic", &Camera::orthographic)
        .property("orthographicSize", &Camera::orthographicSize)
        .property("nearClipPlane", &Camera::nearClipPlane)
        .property("farClipPlane", &Camera::farClipPlane)
        .method("Main", &Camera::Main)
        .method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .method("Aspect", &Camera::Aspect)
        .method("ScreenSize", &Camera::ScreenSize);
    RegisterObjectReferences<Camera>();
}
