#pragma once
// What the colour node changes on its target.

#include <cstdint>

namespace Vyre {

enum class AlphaTargetType : std::int32_t {
    CANVASGROUP = 0,
    IMAGE = 1,
    TEXTLABEL = 2,
    MESHRENDERER = 3,
};

} // namespace Vyre
