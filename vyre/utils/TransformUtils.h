#pragma once
// Where UI rectangles are on the screen, whatever canvas draws them. On a screen-space canvas
// canvas units are screen units. A world-space canvas is drawn facing the main camera at its
// own position (the renderer's placement), so its canvas units go through the camera: out to the
// screen by projection, back in by meeting the canvas plane at the canvas's depth. Without a
// main camera a world-space canvas is treated like a screen-space one.

#include "platform/core/RectTransform.h"

#include <glm/vec2.hpp>

namespace platform {
class Camera;
class Canvas;
} // namespace platform

namespace Vyre {

class TransformUtils {
public:
    // The anchored position for `to` that puts its centre where `from`'s centre is on screen.
    static glm::vec2 FromToUiRect(const platform::RectTransform& from, const platform::RectTransform& to);
    // The mapping between `reference` points of the two rectangles: fractions of each one's own
    // rectangle, the pivot (centres false) or 0.5 (centres true).
    static glm::vec2 MapRect(const platform::RectTransform& from, const platform::RectTransform& to,
                             bool centres);
    // A screen point in the local space of `rect` (relative to its pivot, in its own units).
    static glm::vec2 ScreenToLocal(const platform::RectTransform& rect, const glm::vec2& screen);
    // The screen point of a point given in `rect`'s canvas units.
    static glm::vec2 CanvasToScreen(const platform::RectTransform& rect, const glm::vec2& canvasPoint);
    // The canvas point (in `rect`'s canvas units) under a screen point.
    static glm::vec2 ScreenToCanvas(const platform::RectTransform& rect, const glm::vec2& screen);
    // The outermost canvas above (or on) t: the one that draws it. Null outside any canvas.
    static const platform::Canvas* DrawingCanvas(const platform::Transform& t);
};

} // namespace Vyre
