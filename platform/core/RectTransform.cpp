/*
 * Computes UI rectangles on demand from anchors, pivot, offset and size, caching nothing.
 * GetWorldRect and GetParentRect call each other up the tree until an object has no parent, or its
 * parent has no RectTransform; there the canvas takes over. The setters solve the same layout
 * backwards for anchoredPosition or sizeDelta.
 */
#include "platform/core/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Rect RectTransform::GetParentRect() const {
    GameObject* p = GetGameObject()->GetParent();
    if (p != nullptr)
        if (const RectTransform* pr = p->GetRectTransform()) return pr->GetWorldRect();
    glm::vec2 canvas = World::Current() != nullptr ? World::Current()->ScreenSize() : glm::vec2(1080, 1920);
    return Rect{0, 0, canvas.x, canvas.y};
}

Rect RectTransform::GetRect() const {
    Rect parent = GetParentRect();
    glm::vec2 span = (anchorMax - anchorMin) * parent.Size();
    glm::vec2 size = span + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetWorldRect() const {
    Rect parent = GetParentRect();
    glm::vec2 aMin = parent.Min() + anchorMin * parent.Size();
    glm::vec2 aMax = parent.Min() + anchorMax * parent.Size();
    glm::vec2 size = (aMax - aMin) + sizeDelta;
    // The anchored position is measured from the point of the anchor span under the pivot.
    glm::vec2 reference = aMin + (aMax - aMin) * pivot;
    glm::vec2 pivotPos = reference + anchoredPosition;
    // Scaling is about the pivot: on a 1080 wide canvas a centred element 100 wide starts at x
    // 490, and at scale 2 at x 440.
    glm::vec2 scale(GetLocalScale().x, GetLocalScale().y);
    glm::vec2 scaled = size * scale;
    return Rect{pivotPos.x - pivot.x * scaled.x, pivotPos.y - pivot.y * scaled.y, scaled.x, scaled.y};
}

glm::vec2 RectTransform::GetCanvasPoint() const {
    const Rect r = GetWorldRect();
    return {r.x + pivot.x * r.width, r.y + pivot.y * r.height};
}

void RectTransform::SetCanvasPoint(glm::vec2 point) {
    // The offset moves the pivot one to one, so adding the remaining distance is enough.
    anchoredPosition += point - GetCanvasPoint();
}

// With anchors 0 and 1 in a parent 1080 wide, a width of 500 gives sizeDelta.x = -580. The
// element's own scale is not counted.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Rect parent = GetParentRect();
    glm::vec2 span = (anchorMax - anchorMin) * parent.Size();
    if (horizontal)
        sizeDelta.x = size - span.x;
    else
        sizeDelta.y = size - span.y;
}

} // namespace platform
