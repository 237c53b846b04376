/*
 * Makes SpriteRenderer and its orientation values known to RTTR, so code can create the component
 * and read or set its properties by their string names.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/render/SpriteRenderer.h"

#include <rttr/registration>

// The block runs during static initialisation, before main. The as_raw_ptr policy makes a created
// component a plain pointer that its receiver must own.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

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
    RegisterObjectReferences<SpriteRenderer>();
}
