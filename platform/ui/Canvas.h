#pragma once
// Root of a UI tree: everything under it draws as one layer of UI. Screen-space canvases fill the
// screen (their rect is the world's screen size); world-space ones are placed like any 3D object,
// e.g. the health bars floating over enemies.

#include "platform/core/Component.h"

namespace platform {

class Canvas : public Component {
public:
    Canvas() {}
    enum class RenderMode { SCREEN_SPACE, WORLD_SPACE };

    RenderMode renderMode = RenderMode::SCREEN_SPACE;
    // Higher orders draw over lower ones; equal orders draw in creation order.
    int sortingOrder = 0;

    RTTR_ENABLE(Component)
};

} // namespace platform
