/*
 * Carries points between canvas, screen and a rectangle's local space, so that one UI rectangle
 * can be placed over another on a different canvas. MapRect drives the chain: a reference point of
 * the source goes to the screen, then into the target's local space, and comes back as an anchored
 * position for the caller to apply. Points on a screen-space canvas pass through unchanged, while
 * those on a world-space canvas go through the main camera. CanvasToScreen and ScreenToCanvas undo
 * each other, so a change to one needs its counterpart in the other.
 */
#include "vyre/utils/TransformUtils.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMapping.h"

#include <glm/geometric.hpp>

namespace Vyre {
namespace {

using platform::Camera;
using platform::Canvas;
using platform::RectTransform;

// The camera and canvas a world-space canvas is drawn through; null when the rectangle is on a
// screen-space canvas (or there is no camera to draw a world one).
struct WorldCanvas {
    const Camera* camera = nullptr;
    const RectTransform* root = nullptr;
};

// Camera and root are either both set or both null, so callers test only the camera.
WorldCanvas WorldCanvasOf(const RectTransform& rect) {
    const Canvas* canvas = TransformUtils::DrawingCanvas(rect);
    if (canvas == nullptr || canvas->renderMode != Canvas::RenderMode::WORLD_SPACE) return {};
    const RectTransform* root = canvas->GetGameObject()->GetRectTransform();
    const Camera* camera = Camera::Main();
    if (root == nullptr || camera == nullptr) return {};
    return {camera, root};
}

// With width 200, local x -50 and pivot 0.25, the pivot lies at 200 * 0.25 - 50 = 0 and the centre
// at 200 * 0.5 - 50 = 50.
glm::vec2 ReferenceOffset(const RectTransform& rect, bool centres) {
    const platform::Rect local = rect.GetRect();
    const glm::vec2 fraction = centres ? glm::vec2(0.5f) : rect.pivot;
    return {local.width * fraction.x + local.x, local.height * fraction.y + local.y};
}

glm::vec2 PlanarScale(const RectTransform& rect) {
    const glm::vec3 s = rect.GetLocalScale();
    return {s.x, s.y};
}

// A zero size or scale yields 0, keeping infinities and NaN out of the resulting positions.
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

} // namespace

// Climbs all the way to the root, each canvas found replacing the one before, so a nested canvas
// gives way to the one enclosing it.
const Canvas* TransformUtils::DrawingCanvas(const platform::Transform& t) {
    const Canvas* outermost = nullptr;
    for (const platform::Transform* at = &t; at != nullptr; at = at->GetParent())
        if (const Canvas* canvas = at->GetGameObject()->GetComponent<Canvas>()) outermost = canvas;
    return outermost;
}

glm::vec2 TransformUtils::CanvasToScreen(const RectTransform& rect, const glm::vec2& canvasPoint) {
    const WorldCanvas world = WorldCanvasOf(rect);
    if (world.camera == nullptr) return canvasPoint;
    const platform::Rect c = world.root->GetWorldRect();
    const platform::Rect l = world.root->GetRect();
    // The point's fraction of the world rectangle is carried over to the local one: x 300 in a
    // range from 0 to 400 is 0.75, which in a local range from -200 to 200 is 100.
    const glm::vec2 f{SafeDivide(canvasPoint.x - c.x, c.width), SafeDivide(canvasPoint.y - c.y, c.height)};
    const glm::vec2 local = l.Min() + f * l.Size();
    const glm::vec3 scale = world.root->GetLossyScale();
    const platform::Transform* eye = world.camera->GetTransform();
    // The offset runs along the camera's right and up axes, not the canvas's own rotation;
    // ScreenToCanvas projects onto the same two axes.
    const glm::vec3 point =
        world.root->GetPosition() + eye->Right() * (scale.x * local.x) + eye->Up() * (scale.y * local.y);
    const glm::vec3 screen = world.camera->WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

glm::vec2 TransformUtils::ScreenToCanvas(const RectTransform& rect, const glm::vec2& screen) {
    const WorldCanvas world = WorldCanvasOf(rect);
    if (world.camera == nullptr) return screen;
    const glm::vec3 origin = world.root->GetPosition();
    // The canvas faces the camera, so its whole plane lies at the depth of its origin.
    const float depth = world.camera->WorldToScreenPoint(origin).z;
    // A screen point alone fixes only a ray from the camera; the depth picks the point on the
    // canvas plane.
    const glm::vec3 offset = world.camera->ScreenToWorldPoint({screen.x, screen.y, depth}) - origin;
    const glm::vec3 scale = world.root->GetLossyScale();
    const platform::Transform* eye = world.camera->GetTransform();
    const glm::vec2 local{SafeDivide(glm::dot(offset, eye->Right()), scale.x),
                          SafeDivide(glm::dot(offset, eye->Up()), scale.y)};
    const platform::Rect c = world.root->GetWorldRect();
    const platform::Rect l = world.root->GetRect();
    const glm::vec2 f{SafeDivide(local.x - l.x, l.width), SafeDivide(local.y - l.y, l.height)};
    return c.Min() + f * c.Size();
}

glm::vec2 TransformUtils::ScreenToLocal(const RectTransform& rect, const glm::vec2& screen) {
    const glm::vec2 scale = PlanarScale(rect);
    // The pivot is in canvas coordinates, so the screen point is converted to those before
    // subtracting.
    const glm::vec2 local = ScreenToCanvas(rect, screen) - platform::RectMapping::PivotOnScreen(rect);
    // A rectangle scaled to nothing has no local space; its pivot is the only point it has.
    return {SafeDivide(local.x, scale.x), SafeDivide(local.y, scale.y)};
}

glm::vec2 TransformUtils::MapRect(const RectTransform& from, const RectTransform& to, bool centres) {
    const glm::vec2 canvasPoint =
        platform::RectMapping::PivotOnScreen(from) + ReferenceOffset(from, centres) * PlanarScale(from);
    const glm::vec2 local = ScreenToLocal(to, CanvasToScreen(from, canvasPoint));
    // At unit scale on screen-space canvases, aligning pivots whose offsets are 0: a source pivot
    // at x 100 and a target pivot at 40 give local 60, so an anchored x of 10 becomes 70.
    return to.anchoredPosition + local - ReferenceOffset(to, centres);
}

glm::vec2 TransformUtils::FromToUiRect(const RectTransform& from, const RectTransform& to) {
    return MapRect(from, to, true);
}

} // namespace Vyre
