#pragma once
// Draws a simple shape of the scene (a tile, a marker, a body) with a material.

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <string>

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer() {}
    std::string mesh = "quad"; // shape name the renderer knows
    Material* material = nullptr;
    bool visible = true;

    RTTR_ENABLE(Component)
};

} // namespace platform
