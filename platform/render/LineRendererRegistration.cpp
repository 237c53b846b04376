/*
 * Makes the line component's fields and point accessors reachable by name at run time.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/render/LineRenderer.h"

#include <rttr/registration>

// Instances are created with new and returned as raw pointers. Writing the positions property
// replaces the whole vector, whereas SetPosition changes one point and ignores an index outside
// the current count, so the count must be set first.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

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
    RegisterObjectReferences<LineRenderer>();
}
