#pragma once
// Layout of a UI element inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (fraction of the own rectangle), the anchored position (pivot offset from
// the anchor reference point) and the size delta (own size minus the anchors' span).
// Rectangles are in canvas units with the origin at the bottom left and y up; the root
// rectangle is the canvas (the world's screen size).

#include "platform/core/Transform.h"

#include <glm/vec2.hpp>

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: bottom-left corner

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The own rectangle relative to the pivot (what the element draws in local units).
    Rect GetRect() const;
    // The own rectangle in canvas units, laid out through every parent rectangle.
    Rect GetWorldRect() const;
    // The rectangle this element is laid out in: the parent's world rectangle, or the canvas.
    Rect GetParentRect() const;
    glm::vec2 GetSize() const { return GetRect().Size(); }
    // The pivot's point on the canvas: where the element is on the screen, in canvas units.
    glm::vec2 GetCanvasPoint() const;
    // Moves the element (through its anchored position) so that its pivot is at `point`.
    void SetCanvasPoint(glm::vec2 point);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    RTTR_ENABLE(Transform)
};

} // namespace platform
