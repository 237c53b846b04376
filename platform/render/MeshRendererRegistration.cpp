// A mesh renderer and the material it draws with; materials are data assets content points at.
#include "platform/assets/AssetReferences.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<Material>("Material")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("color", &Material::color)
        .property("sprite", &Material::sprite);
    RegisterAssetReferences<Material>();

    registration::class_<MeshRenderer>("MeshRenderer")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("mesh", &MeshRenderer::mesh)
        .property("material", &MeshRenderer::material)
        .property("visible", &MeshRenderer::visible);
    RegisterObjectReferences<MeshRenderer>();
}
