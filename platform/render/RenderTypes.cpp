// Reflection of the camera, the renderers and their materials, and the vector sprite records, so
// content places them, sprites load from content/sprites, and tools ask the camera where world
// points show.
#include "platform/assets/AssetReferences.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <rttr/registration>

// The strings are the names reflection looks up, so changing one breaks content that uses it even
// though the C++ still compiles. A Ray is created as a plain value, while the camera, material and
// renderers are created as raw heap pointers that whoever constructs them must take over.
// Camera::Main is static and needs no instance; the other camera methods are called on one.
// Registering the Orientation values gives FLAT and UPRIGHT names as well as numbers. A new field
// on one of these classes stays invisible to reflection until it gets a property line here.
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

    RegisterObjectReferences<LineRenderer>();
    registration::class_<LineRenderer>("LineRenderer")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("useWorldSpace", &LineRenderer::useWorldSpace)
        .property("loop", &LineRenderer::loop)
        .property("startColor", &LineRenderer::startColor)
        .property("endColor", &LineRenderer::endColor)
        .property("startWidth", &LineRenderer::startWidth)
        .property("endWidth", &LineRenderer::endWidth)
        .property("material", &LineRenderer::material)
        .property("positions", &LineRenderer::positions)
        .method("GetPositionCount", &LineRenderer::GetPositionCount)
        .method("SetPositionCount", &LineRenderer::SetPositionCount)
        .method("SetPosition", &LineRenderer::SetPosition)
        .method("GetPosition", &LineRenderer::GetPosition);

    RegisterObjectReferences<SpriteRenderer>();
    registration::enumeration<SpriteRenderer::Orientation>("SpriteRenderer::Orientation")(
        value("FLAT", SpriteRenderer::Orientation::FLAT),
        value("UPRIGHT", SpriteRenderer::Orientation::UPRIGHT));
    registration::class_<SpriteRenderer>("SpriteRenderer")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("sprite", &SpriteRenderer::sprite)
        .property("color", &SpriteRenderer::color)
        .property("size", &SpriteRenderer::size)
        .property("orientation", &SpriteRenderer::orientation)
        .property("offset", &SpriteRenderer::offset)
        .property("sortingOrder", &SpriteRenderer::sortingOrder)
        .property("flipX", &SpriteRenderer::flipX);
}
