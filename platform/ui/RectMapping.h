#pragma once
// Geometry between UI rectangles on screen-space canvases, where canvas units are screen units:
// where one rectangle must be laid out to sit over another, and screen points in a rectangle's
// local space.

#include "platform/core/RectTransform.h"

#include <glm/vec2.hpp>

namespace platform {

class RectMapping {
public:
    // The anchored position for `to` that puts its pivot (with `centres`, its centre) where
    // `from`'s pivot (centre) is on screen.
    static glm::vec2 FromToUiRect(const RectTransform& from, const RectTransform& to, bool centres = false);
    // A screen point in the local space of `rect`: relative to its pivot, in its own (unscaled) units.
    static glm::vec2 ScreenToLocal(const RectTransform& rect, const glm::vec2& screen);
    // Where the pivot of `rect` is on screen.
    static glm::vec2 PivotOnScreen(const RectTransform& rect);
};

} // namespace platform
