#include "platform/ui/RectMapping.h"

namespace platform {
namespace {

// From the pivot to the chosen reference point of the rectangle, in local units: zero for the
// pivot itself, the way to the centre otherwise.
glm::vec2 ReferenceOffset(const RectTransform& rect, bool centres) {
    const Rect local = rect.GetRect();
    const glm::vec2 fraction = centres ? glm::vec2(0.5f) : rect.pivot;
    return {local.width * fraction.x + local.x, local.height * fraction.y + local.y};
}

glm::vec2 PlanarScale(const RectTransform& rect) {
    const glm::vec3 s = rect.GetLocalScale();
    return {s.x, s.y};
}

} // namespace

glm::vec2 RectMapping::PivotOnScreen(const RectTransform& rect) {
    const Rect world = rect.GetWorldRect();
    return world.Min() + rect.pivot * world.Size();
}

glm::vec2 RectMapping::ScreenToLocal(const RectTransform& rect, const glm::vec2& screen) {
    const glm::vec2 scale = PlanarScale(rect);
    glm::vec2 local = screen - PivotOnScreen(rect);
    // A rectangle scaled to nothing has no local space; its pivot is the only point it has.
    local.x = scale.x != 0.0f ? local.x / scale.x : 0.0f;
    local.y = scale.y != 0.0f ? local.y / scale.y : 0.0f;
    return local;
}

glm::vec2 RectMapping::FromToUiRect(const RectTransform& from, const RectTransform& to, bool centres) {
    const glm::vec2 screen = PivotOnScreen(from) + ReferenceOffset(from, centres) * PlanarScale(from);
    const glm::vec2 local = ScreenToLocal(to, screen);
    return to.anchoredPosition + local - ReferenceOffset(to, centres);
}

} // namespace platform
