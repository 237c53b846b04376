/*
 * Makes Canvas and its render modes reachable by name through RTTR.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Canvas.h"

#include <rttr/registration>

// The mode names are listed by hand, so a new RenderMode value needs its own line here to be
// converted by name.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<Canvas::RenderMode>("Canvas::RenderMode")(
        value("SCREEN_SPACE", Canvas::RenderMode::SCREEN_SPACE),
        value("WORLD_SPACE", Canvas::RenderMode::WORLD_SPACE));
    registration::class_<Canvas>("Canvas")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("renderMode", &Canvas::renderMode)
        .property("sortingOrder", &Canvas::sortingOrder);
    RegisterObjectReferences<Canvas>();
}
