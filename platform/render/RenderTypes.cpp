// Reflection of the camera, the mesh renderer and its material, so content places them and tools
// ask the camera where world points show.
#include "platform/assets/AssetReferences.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Ray.h"

#include <rttr/registration>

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

    RegisterAssetReferences<Material>();
    RegisterObjectReferences<MeshRenderer>();
    registration::class_<Material>("Material")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("color", &Material::color)
        .property("sprite", &Material::sprite);
    registration::class_<MeshRenderer>("MeshRenderer")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("mesh", &MeshRenderer::mesh)
        .property("material", &MeshRenderer::material)
        .property("visible", &MeshRenderer::visible);
}
