#pragma once
// A two-component value moving from a start: to a goal, or by an offset, each component eased
// with the node's curve. The position and size nodes share it.

#include "vyre/tween/VyreTween.h"

#include <glm/vec2.hpp>

namespace Vyre {

struct Vector2Motion {
    glm::vec2 start{0.0f};
    glm::vec2 to{0.0f};
    bool toIsOffset = false;
    EaseType easeType = EaseType::LINEAR;

    // Start: the current value, the given one, or the given one added to the current.
    static glm::vec2 StartOf(glm::vec2 current, bool useFrom, glm::vec2 from, bool isFromRelative) {
        if (!useFrom) return current;
        return isFromRelative ? current + from : from;
    }

    glm::vec2 At(float progress) const {
        if (toIsOffset)
            return start + glm::vec2(VyreTween::EaseValue(0.0f, to.x, progress, easeType),
                                     VyreTween::EaseValue(0.0f, to.y, progress, easeType));
        return {VyreTween::EaseValue(start.x, to.x, progress, easeType),
                VyreTween::EaseValue(start.y, to.y, progress, easeType)};
    }
};

} // namespace Vyre
