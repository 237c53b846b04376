/*
 * Turns a world into a sorted list of textured triangles and submits it to the renderer. Build
 * clears the list, fixes the screen mapping and camera, then walks the object tree: sprites,
 * meshes, lines and world canvases are added on the way, while screen canvases are collected and
 * drawn afterwards in sorting order. World shapes are clipped and projected through the camera; UI
 * quads go through UiToScreen. Overlays must be added after Build, which clears the list and sets
 * the mapping they use, and before Draw, which sorts and submits.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace {

// One row per mesh name. The size is in world units before the object's scale; a flat shape lies
// along x and z, any other stands facing the camera.
struct MeshShape {
    const char* name;
    bool flat;
    glm::vec2 size;
    int sortingOrder;
    int subdivisions;        // large flat shapes are cut into cells so perspective bends their texture
    const char* shapeSprite; // the outline the mesh has when its material names no sprite
};

// Row order matters: DrawMesh uses the row number to index SHAPE_SPRITES too, and falls back to
// row 1 for a name it does not find.
const MeshShape MESH_SHAPES[] = {
    {"ground", true, {20.0f, 32.0f}, SceneRenderer::GROUND_ORDER, 8, nullptr},
    {"quad", true, {1.0f, 1.0f}, SceneRenderer::TILE_ORDER, 1, nullptr},
    {"roundrect", true, {1.6f, 1.6f}, SceneRenderer::SLOT_ORDER, 1, "shape_roundrect"},
    {"circle", false, {1.0f, 1.0f}, 0, 1, "shape_disc"},
};

// Must stay in step with MESH_SHAPES. These are std::string objects with static lifetime because a
// draw item keeps a pointer to the name.
const std::string SHAPE_SPRITES[] = {"", "", "shape_roundrect", "shape_disc"};

constexpr float PRESSED_TINT = 0.72f;
constexpr float PRESSED_SCALE = 0.96f;
constexpr float DISABLED_TINT = 0.6f;
constexpr float DISABLED_ALPHA = 0.6f;

// The part of a rotation that turns about the world's up axis (swing-twist decomposition). A
// rotation whose twist is undefined (a half turn about a level axis) reads as no turn.
glm::quat HeadingOf(const glm::quat& rotation) {
    // Keeping only w and y and rescaling them to length 1 drops the tilt. A quarter turn about up
    // (w and y both 0.707) comes back unchanged; a quarter pitch about x (w 0.707, y 0) becomes no
    // turn. Near zero the division would blow up, hence the test.
    const float length = std::sqrt(rotation.w * rotation.w + rotation.y * rotation.y);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quat(rotation.w / length, 0.0f, rotation.y / length, 0.0f);
}

Color Times(const Color& c, float rgb, float a) {
    return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * a};
}

// Multiplies alpha by the enabled canvas groups on this object alone; parents were counted on
// the way down.
float GroupAlpha(const GameObject& object) {
    // Several enabled groups on one object multiply: 0.5 and 0.5 give 0.25. With none the result
    // is 1.
    float alpha = 1.0f;
    for (const auto& c : object.Components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group != nullptr && group->IsEnabled())
            alpha *= group->alpha;
    return alpha;
}

} // namespace

SceneRenderer::SceneRenderer(IRenderer& renderer_)
    : renderer(renderer_), texts(renderer_), glyphs(renderer_) {}

// The renderer must outlive this object, since the sprite textures are handed back to it here.
// Entries with handle 0 are remembered failures and own nothing.
SceneRenderer::~SceneRenderer() {
    for (auto& [name, texture] : spriteTextures)
        if (texture.handle != 0) renderer.DestroyTexture(texture.handle);
}

// Looks a sprite up in the cache, rasterising it on first use. A null result means no usable
// texture: shapes and images then draw in plain colour, and an icon inside text is skipped. The
// pointer refers to the cache's own entry.
const SceneRenderer::SpriteTexture* SceneRenderer::TextureFor(const std::string& name,
                                                              const GameObject* user) {
    if (name.empty()) return nullptr;
    if (auto it = spriteTextures.find(name); it != spriteTextures.end())
        return it->second.handle != 0 ? &it->second : nullptr;
    SpriteTexture texture;
    if (const VectorSprite* sprite = SpriteLibrary::Shared().Find(name)) {
        auto made = renderer.CreateTexture(sprite->Rasterise());
        if (made) {
            texture.handle = made.Value();
            // The sprite's own size is stored beside the handle because DrawImage needs its
            // proportions, whatever the resolution of the raster.
            texture.size = sprite->size;
        } else {
            Log::Error("sprite \"{0}\": {1}", name, made.ErrorText());
        }
    } else {
        // Once per name: the object drawn in its place shows the plain colour.
        Log::Warning("sprite \"{0}\" (used by {1}) is not defined in content/sprites; drawing a plain shape",
                     name, user != nullptr ? user->Path() : std::string("?"));
    }
    // Failures are stored too, with handle 0, so a bad name is neither rasterised nor logged again
    // each frame. It also means a sprite defined later under that name is not picked up by this
    // renderer.
    auto inserted = spriteTextures.emplace(name, texture).first;
    return inserted->second.handle != 0 ? &inserted->second : nullptr;
}

void SceneRenderer::Build(World& world) {
    list.Clear();
    mapping = ScreenMapping::Between(world.ScreenSize(), glm::vec2(renderer.OutputSize()));
    // May be null. World renderers and world canvases are then left out, but screen canvases still
    // draw because they need only the mapping.
    camera = Camera::Main();
    current = &world;
    screenCanvases.clear();
    for (const auto& root : world.Roots())
        WalkWorld(root.get());
    // Screen canvases in sorting order, scene order among equals (the list is in scene order).
    // Insertion sort: stable, allocation-free, and there are only a few canvases.
    for (std::size_t i = 1; i < screenCanvases.size(); ++i)
        for (std::size_t j = i;
             j > 0 && screenCanvases[j].first->sortingOrder < screenCanvases[j - 1].first->sortingOrder; --j)
            std::swap(screenCanvases[j], screenCanvases[j - 1]);
    for (const auto& [canvas, object] : screenCanvases) {
        UiSpace space;
        space.sortingOrder = canvas->sortingOrder;
        // Looks hold raw Image pointers and apply within one canvas, so each canvas starts with
        // none.
        buttonLooks.clear();
        DrawUiTree(object, 1.0f, space);
    }
}

// Goes through the components twice: the first pass looks for an enabled canvas, so that an object
// with one draws none of its world renderers, whichever component comes first.
void SceneRenderer::WalkWorld(GameObject* object) {
    if (!object->ActiveInHierarchy()) return;
    for (const auto& c : object->Components()) {
        Component* component = c.get();
        if (!component->IsEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(component)) {
            // Everything under a canvas is UI: drawn by the canvas, not by the world pass.
            if (canvas->renderMode == Canvas::RenderMode::WORLD_SPACE)
                DrawWorldCanvas(object, *canvas);
            else
                screenCanvases.emplace_back(canvas, object);
            // Leaving here also keeps the children out of the world walk. DrawUiTree does not look
            // for canvases, so a canvas nested below this one brings no sorting order of its own.
            return;
        }
    }
    // Only the drawing depends on the camera; the children are walked regardless, since a screen
    // canvas may sit below.
    if (camera != nullptr) {
        for (const auto& c : object->Components()) {
            Component* component = c.get();
            if (!component->IsEnabled()) continue;
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(component))
                DrawSpriteRenderer(*sprite);
            else if (auto* mesh = dynamic_cast<MeshRenderer*>(component))
                DrawMesh(*mesh);
            else if (auto* line = dynamic_cast<LineRenderer*>(component))
                DrawLine(*line);
        }
    }
    for (const auto& child : object->Children())
        WalkWorld(child.get());
}

void SceneRenderer::DrawSpriteRenderer(const SpriteRenderer& sprite) {
    const Transform* t = sprite.GetTransform();
    const glm::vec3 scale = t->GetLossyScale();
    const bool flat = sprite.orientation == SpriteRenderer::Orientation::FLAT;
    // A flat sprite's height runs along the ground, so it takes the z scale. Size (1, 2) with
    // scale (2, 3, 4) becomes 2 by 8 when flat and 2 by 6 when upright.
    const glm::vec2 size = sprite.size * glm::vec2(scale.x, flat ? scale.z : scale.y);
    // The offset is added in world axes, neither turned nor scaled with the object. Flat sprites
    // are cut into 2 by 2 cells; an upright one has the same depth all over and needs no cutting.
    DrawFlatOrUpright(sprite.GetGameObject(), flat, t->GetPosition() + sprite.offset, size,
                      sprite.sortingOrder, &sprite.sprite, sprite.color, sprite.flipX, flat ? 2 : 1);
}

void SceneRenderer::DrawMesh(const MeshRenderer& mesh) {
    if (!mesh.visible) return;
    std::size_t kind = 0;
    while (kind < std::size(MESH_SHAPES) && mesh.mesh != MESH_SHAPES[kind].name)
        ++kind;
    // Row 1 is "quad" in the table, so that row must not move.
    if (kind == std::size(MESH_SHAPES)) kind = 1; // an unknown mesh shows as a tile
    const MeshShape& shape = MESH_SHAPES[kind];
    const Material* material = mesh.material;
    // The material's sprite wins over the mesh's own outline. Either way this is the address of a
    // string that outlives the call, as the draw item needs.
    const std::string* sprite =
        material != nullptr && !material->sprite.empty() ? &material->sprite : &SHAPE_SPRITES[kind];
    const Color color = material != nullptr ? material->color : Color::White();
    const Transform* t = mesh.GetTransform();
    const glm::vec3 scale = t->GetLossyScale();
    // The "ground" row at scale (2, 1, 0.5) covers 40 by 16 units.
    const glm::vec2 size = shape.size * glm::vec2(scale.x, shape.flat ? scale.z : scale.y);
    DrawFlatOrUpright(mesh.GetGameObject(), shape.flat, t->GetPosition(), size, shape.sortingOrder, sprite,
                      color, false, shape.subdivisions);
}

// The anchor is the centre of a flat shape but the middle of the bottom edge of an upright one.
// The camera must not be null; WalkWorld checks that before any renderer is drawn.
void SceneRenderer::DrawFlatOrUpright(const GameObject* object, bool flat, glm::vec3 anchor, glm::vec2 size,
                                      int order, const std::string* sprite, const Color& color, bool flipX,
                                      int subdivisions) {
    const Transform* cam = camera->GetTransform();
    const float depth = camera->WorldToScreenPoint(anchor).z;
    const SpriteTexture* texture = sprite != nullptr ? TextureFor(*sprite, object) : nullptr;
    // Corners: a (uv 0,1) bottom left, b (1,1), c (1,0), d (0,0) top left, as the sprite reads.
    glm::vec3 a, across, along;
    if (flat) {
        // Flat things lie on the ground and turn only about the world's up axis: a tilt in the
        // object's rotation (a turret head's model rotation, a bullet's pitch) would stand the
        // picture on edge. The heading is the twist of the rotation about up.
        const glm::quat heading = HeadingOf(object->GetTransform()->GetRotation());
        across = heading * glm::vec3(size.x, 0.0f, 0.0f);
        along = heading * glm::vec3(0.0f, 0.0f, size.y); // the sprite's top points along the heading
        a = anchor - across * 0.5f - along * 0.5f;
    } else {
        // An upright shape is parallel to the view plane, so the anchor's depth holds for all of
        // it and one test decides. Flat shapes get no such test: the centre of a large ground may
        // be behind the camera while its far part is in view, and the clipping sorts that out.
        if (depth <= camera->nearClipPlane) return;
        across = cam->Right() * size.x;
        along = cam->Up() * size.y;
        a = anchor - across * 0.5f;
    }
    DrawItem& item =
        list.Begin(DrawLayer::WORLD, order, depth, texture != nullptr ? texture->handle : 0, object);
    // Only the pointer is kept, so the string's owner must still be there when the item's name is
    // read. Without a texture the name is cleared as well.
    item.sprite = texture != nullptr ? sprite : nullptr;
    const float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
    const int n = std::max(1, subdivisions);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Neighbouring cells compute their shared edge from the same fraction, so no crack
            // opens between them. With n = 2 the cells span 0 to 0.5 and 0.5 to 1.
            const float x0 = static_cast<float>(i) / n, x1 = static_cast<float>(i + 1) / n;
            const float y0 = static_cast<float>(j) / n, y1 = static_cast<float>(j + 1) / n;
            auto corner = [&](float x, float y) {
                return WorldVertex{a + across * x + along * y, {u0 + (u1 - u0) * x, 1.0f - y}, color};
            };
            const WorldVertex cell[4] = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
            AddWorldPolygon(cell, 4);
        }
    }
    list.End();
}

// Adds one convex polygon to the item opened by list.Begin, so it must be called before list.End.
// It may be called repeatedly for one item, and adds nothing when the polygon is clipped away.
void SceneRenderer::AddWorldPolygon(const WorldVertex* points, int count) {
    // Clipped in homogeneous screen space: (x * depth, y * depth, depth) is affine in world
    // space, so cutting an edge where a plane crosses it and interpolating linearly is exact.
    // The planes are the near plane and a guard band one screen beyond each edge, which keeps
    // the rasteriser away from the huge coordinates of points just in front of the camera.
    struct Clip {
        glm::vec3 h; // x * depth, y * depth, depth
        glm::vec2 uv;
        Color color;
    };
    // Cutting a convex polygon by one plane adds at most one corner, so a quad cut by five planes
    // has at most 9 and fits.
    constexpr int MAX = 16;
    constexpr float GUARD = 1.0f;
    Clip a[MAX], b[MAX];
    int n = 0;
    for (int i = 0; i < count && n < MAX; ++i) {
        const glm::vec3 s = camera->WorldToScreenPoint(points[i].position);
        // Multiplying by the depth undoes the perspective division: screen point (300, 200) at
        // depth 2 is stored as (600, 400, 2).
        a[n++] = {{s.x * s.z, s.y * s.z, s.z}, points[i].uv, points[i].color};
    }
    const glm::vec2 size =
        current != nullptr ? glm::max(current->ScreenSize(), glm::vec2(1.0f)) : glm::vec2(1.0f);
    const float nearPlane = camera->nearClipPlane;
    // Signed distance to plane k, zero or more meaning inside. The band tests are multiplied
    // through by depth to avoid dividing: on a screen 400 wide, planes 1 and 2 keep x from -400 to
    // 800.
    auto plane = [&](int k, const glm::vec3& h) {
        switch (k) {
        case 0:
            return h.z - nearPlane;
        case 1:
            return h.x + GUARD * size.x * h.z;
        case 2:
            return (1.0f + GUARD) * size.x * h.z - h.x;
        case 3:
            return h.y + GUARD * size.y * h.z;
        default:
            return (1.0f + GUARD) * size.y * h.z - h.y;
        }
    };
    Clip* in = a;
    Clip* out = b;
    // Each pass cuts by one plane, reading one buffer and writing the other, then swaps them, so
    // the result is always in the buffer called in. Fewer than 3 points means nothing is left to
    // draw.
    for (int k = 0; k < 5 && n >= 3; ++k) {
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            const Clip& p = in[i];
            const Clip& q = in[(i + 1) % n];
            const float dp = plane(k, p.h), dq = plane(k, q.h);
            if (dp >= 0 && kept < MAX) out[kept++] = p;
            if ((dp >= 0) != (dq >= 0) && kept < MAX) {
                // The two distances have different signs here, so the divisor is not zero. With dp
                // = 3 and dq = -1 the crossing lies at t = 0.75 from p to q.
                const float t = dp / (dp - dq);
                out[kept++] = {p.h + (q.h - p.h) * t, p.uv + (q.uv - p.uv) * t,
                               Color::Lerp(p.color, q.color, t)};
            }
        }
        n = kept;
        std::swap(in, out);
    }
    if (n < 3) return;
    int first = -1;
    for (int i = 0; i < n; ++i) {
        // The division back to screen points waits until after clipping, when every depth is at
        // least the near plane's.
        const glm::vec2 canvasPoint{in[i].h.x / in[i].h.z, in[i].h.y / in[i].h.z};
        const int index = list.AddVertex({mapping.ToPixels(canvasPoint), in[i].color, in[i].uv}, canvasPoint);
        if (first < 0) first = index;
        // A fan around the first corner: 5 points give 3 triangles. The indices come from
        // AddVertex because the item may already hold earlier polygons; consecutive calls must
        // return consecutive numbers.
        if (i >= 2) list.AddTriangle(first, index - 1, index);
    }
}

// Draws the line as a ribbon turned towards the camera, one quad per segment, all in a single draw
// item. The points are first brought to world space in linePoints, a member reused between lines.
void SceneRenderer::DrawLine(const LineRenderer& line) {
    const int count = line.GetPositionCount();
    if (count < 2) return;
    const Transform* t = line.GetTransform();
    linePoints.clear();
    for (const glm::vec3& p : line.positions)
        linePoints.push_back(line.useWorldSpace ? p : t->TransformPoint(p));
    // Two points cannot form a loop; closing them would draw the same segment twice.
    const bool loop = line.loop && count > 2;
    const glm::vec3 eye = camera->GetTransform()->GetPosition();
    float depthSum = 0.0f;
    for (const glm::vec3& p : linePoints)
        depthSum += camera->WorldToScreenPoint(p).z;
    // The whole line sorts by the mean depth of its points and has no texture, so its colours come
    // from the vertices.
    list.Begin(DrawLayer::WORLD, LINE_ORDER, depthSum / static_cast<float>(count), 0, line.GetGameObject());
    // Wraps both ways for loops: with 4 points, index -1 gives the last point and index 4 the
    // first.
    auto point = [&](int i) { return linePoints[static_cast<std::size_t>((i + count) % count)]; };
    // Each point's two ribbon edges: across the line and the view, widened at corners so the
    // ribbon keeps its width through a turn.
    auto side = [&](int i) {
        const bool hasPrev = loop || i > 0, hasNext = loop || i < count - 1;
        const glm::vec3 p = point(i);
        const glm::vec3 toEye = eye - p;
        auto across = [&](glm::vec3 dir) {
            // The cross product is at right angles to both the line and the view, which is what
            // turns the ribbon to the eye. A segment pointing straight at the eye has no such
            // direction and takes the x axis.
            glm::vec3 s = glm::cross(dir, toEye);
            const float len = glm::length(s);
            return len > 1e-6f ? s / len : glm::vec3(1, 0, 0);
        };
        // The tiny addend keeps normalize from dividing by zero when two neighbouring points
        // coincide.
        const glm::vec3 prevDir =
            hasPrev ? glm::normalize(p - point(i - 1) + glm::vec3(1e-9f)) : glm::vec3(0);
        const glm::vec3 nextDir =
            hasNext ? glm::normalize(point(i + 1) - p + glm::vec3(1e-9f)) : glm::vec3(0);
        const glm::vec3 segSide = across(hasNext ? nextDir : prevDir);
        const glm::vec3 s = across(prevDir + nextDir);
        // Lengthens the side by one over the cosine of half the turn: a right-angle corner gives 1
        // / 0.707, about 1.41. The floor of 0.5 limits the stretch to 2, so a sharp turn grows no
        // long spike. At an open end both directions agree and the length stays 1.
        return s / std::max(glm::dot(s, segSide), 0.5f);
    };
    // Closing the loop adds one segment: 4 points make 4 segments instead of 3.
    const int segments = loop ? count : count - 1;
    const float denom = static_cast<float>(std::max(segments, 1));
    for (int i = 0; i < segments; ++i) {
        const float f0 = static_cast<float>(i) / denom, f1 = static_cast<float>(i + 1) / denom;
        // Half widths, blended by segment number and not by distance along the line. From 0.2 to
        // 0.4 over two segments, the full width is 0.2, 0.3 and 0.4 at the three points. In a loop
        // the end width therefore meets the start width at the first point.
        const float w0 = (line.startWidth + (line.endWidth - line.startWidth) * f0) * 0.5f;
        const float w1 = (line.startWidth + (line.endWidth - line.startWidth) * f1) * 0.5f;
        const Color c0 = Color::Lerp(line.startColor, line.endColor, f0);
        const Color c1 = Color::Lerp(line.startColor, line.endColor, f1);
        const glm::vec3 p0 = point(i), p1 = point(i + 1);
        // Both segments at a joint ask for the side of the same point, so their edges meet there.
        // The remainder brings a loop's last segment back to point 0.
        const glm::vec3 s0 = side(i), s1 = side((i + 1) % count);
        const WorldVertex quad[4] = {{p0 - s0 * w0, {0, 0}, c0},
                                     {p1 - s1 * w1, {0, 0}, c1},
                                     {p1 + s1 * w1, {0, 0}, c1},
                                     {p0 + s0 * w0, {0, 0}, c0}};
        AddWorldPolygon(quad, 4);
    }
    list.End();
}

// Draws a canvas standing in the world as a panel facing the camera: its position and scale come
// from the object, while the right and up directions are the camera's.
void SceneRenderer::DrawWorldCanvas(GameObject* object, const Canvas& canvas) {
    if (camera == nullptr) return;
    const RectTransform* rect = object->GetRectTransform();
    if (rect == nullptr) return;
    const Transform* cam = camera->GetTransform();
    UiSpace space;
    space.world = true;
    space.layer = DrawLayer::WORLD_UI;
    space.sortingOrder = canvas.sortingOrder;
    space.origin = rect->GetPosition();
    space.depth = camera->WorldToScreenPoint(space.origin).z;
    // One test is enough for the whole canvas, since its plane is parallel to the view and all its
    // points share the origin's depth. UiToScreen relies on this and does not clip.
    if (space.depth <= camera->nearClipPlane) return;
    const glm::vec3 scale = rect->GetLossyScale();
    space.right = cam->Right() * scale.x;
    space.up = cam->Up() * scale.y;
    // The two rectangles are the same canvas in world and in local units; UiToScreen uses the pair
    // to carry a point from one to the other.
    space.canvasRect = rect->GetWorldRect();
    space.localRect = rect->GetRect();
    buttonLooks.clear();
    DrawUiTree(object, 1.0f, space);
}

// Takes a point in the units of GetWorldRect to a screen point. A screen canvas is already in
// those units. For a world canvas the point becomes a fraction of the canvas: x = 150 in a rect
// from 100 to 300 is 0.25, which in a local rect from -100 to 100 is -50, measured along
// space.right from the origin. An axis of zero extent uses fraction 0.
glm::vec2 SceneRenderer::UiToScreen(const UiSpace& space, glm::vec2 point) const {
    if (!space.world) return point;
    const Rect& c = space.canvasRect;
    const glm::vec2 f{c.width != 0 ? (point.x - c.x) / c.width : 0.0f,
                      c.height != 0 ? (point.y - c.y) / c.height : 0.0f};
    const glm::vec2 local = space.localRect.Min() + f * space.localRect.Size();
    const glm::vec3 screen =
        camera->WorldToScreenPoint(space.origin + space.right * local.x + space.up * local.y);
    return {screen.x, screen.y};
}

// Visits an object before its children and hands its alpha down, so groups multiply along the
// path. Alpha of zero or less ends the whole branch, including its button looks.
void SceneRenderer::DrawUiTree(GameObject* object, float alpha, const UiSpace& space) {
    if (!object->ActiveInHierarchy()) return;
    alpha *= GroupAlpha(*object);
    if (alpha <= 0.0f) return;
    // An object without a RectTransform draws nothing itself, but its children are still visited.
    if (object->GetRectTransform() != nullptr) {
        // Buttons are gathered before any image of this object is drawn, so a button listed after
        // its image still changes it. A target on another object must come later in the walk to be
        // affected.
        for (const auto& c : object->Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* button = dynamic_cast<const Button*>(c.get())) {
                const Image* target = button->targetGraphic.Get();
                if (target == nullptr) target = object->GetComponent<Image>();
                if (target != nullptr)
                    buttonLooks.push_back({target, !button->IsInteractable(), button->IsPressed()});
            }
        }
        // NO_RENDER text is drawn here character by character from its own vertices; any other
        // mode is drawn as one texture for the whole label.
        for (const auto& c : object->Components()) {
            if (!c->IsEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get()))
                DrawImage(*image, alpha, space);
            else if (auto* text = dynamic_cast<Text*>(c.get()))
                text->renderMode == Text::TextRenderMode::NO_RENDER ? DrawTextGlyphs(*text, alpha, space)
                                                                    : DrawText(*text, alpha, space);
        }
    }
    for (const auto& child : object->Children())
        DrawUiTree(child.get(), alpha, space);
}

void SceneRenderer::DrawImage(const Image& image, float alpha, const UiSpace& space) {
    const RectTransform* rt = image.GetGameObject()->GetRectTransform();
    Rect rect = rt->GetWorldRect();
    Color color = image.color;
    color.a *= alpha;
    // More than one button may target the same image, and then each matching look is applied in
    // turn. Disabled takes precedence over pressed within a look.
    for (const ButtonLook& look : buttonLooks) {
        if (look.image != &image) continue;
        if (look.disabled) {
            color = Times(color, DISABLED_TINT, DISABLED_ALPHA);
        } else if (look.pressed) {
            color = Times(color, PRESSED_TINT, 1.0f);
            // Shrinks about the centre: a 100 by 50 image becomes 96 by 48. Only this image's rect
            // changes, not those of its children.
            const glm::vec2 centre = rect.Center(), half = rect.Size() * (0.5f * PRESSED_SCALE);
            rect = {centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
        }
    }
    if (color.a <= 0.0f) return;
    const SpriteTexture* texture = TextureFor(image.sprite, image.GetGameObject());
    if (texture != nullptr && image.preserveAspect && texture->size.x > 0 && texture->size.y > 0) {
        // The smaller ratio fits the whole sprite inside: a 50 by 50 sprite in a 200 by 100 rect
        // gets fit 2 and is drawn 100 by 100 in the middle.
        const float fit = std::min(rect.width / texture->size.x, rect.height / texture->size.y);
        const glm::vec2 size = texture->size * fit, centre = rect.Center();
        rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    }
    glm::vec2 uvMax{1.0f, 1.0f};
    if (image.type == Image::ImageType::FILLED) {
        // Rect and texture range are cut by the same fraction, so the picture is cropped from the
        // right and not squeezed: 0.25 of a 200 wide image shows its left quarter, 50 wide. This
        // follows the aspect fit so that the fraction is of the picture as shown.
        const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (fill <= 0.0f) return;
        rect.width *= fill;
        uvMax.x = fill;
    }
    AddUiQuad(space, image.GetGameObject(), texture != nullptr ? texture->handle : 0,
              texture != nullptr ? &image.sprite : nullptr, rect, {0, 0}, uvMax, color);
}

// Draws the label as a single quad. The negated font size test also turns away NaN, which a plain
// comparison with zero would let through.
void SceneRenderer::DrawText(const Text& text, float alpha, const UiSpace& space) {
    if (text.text.empty() || !(text.fontSize > 0) || alpha * text.color.a <= 0.0f) return;
    const Rect rect = text.GetGameObject()->GetRectTransform()->GetWorldRect();
    // Pixels per rect unit where the label is, so it is rasterised at the size it shows.
    const glm::vec2 c = rect.Center();
    // Measures how many pixels a step of one unit to the right covers, so on a world canvas it
    // follows the distance to the camera.
    const float ppu = glm::length((UiToScreen(space, c + glm::vec2(1, 0)) - UiToScreen(space, c)) *
                                  mapping.PixelsPerUnit());
    if (!(ppu > 0.0f)) return;
    // Any alignment other than left or right counts as centred. The same number is used for the
    // cached texture and for placing the quad below.
    const int align = text.alignment == Text::TextAlignment::LEFT
                          ? 0
                          : (text.alignment == Text::TextAlignment::RIGHT ? 2 : 1);
    const auto pixelSize = static_cast<int>(std::lround(text.fontSize * ppu));
    const TextCache::Entry* entry = texts.Get(text.text, pixelSize, text.color, text.richText, align);
    if (entry == nullptr || entry->texture == 0) return;
    // The glyphs follow the label's own scale as its rect does (a label punching when its value
    // changes grows with its text); rasterised at the unscaled size, so an animated scale builds
    // no new texture per frame.
    const glm::vec3 own = text.GetTransform()->GetLocalScale();
    // Dividing by ppu brings the texture's pixels back to rect units. The scale's sign is dropped,
    // so a mirrored label stays readable.
    glm::vec2 size = glm::vec2(entry->size) / ppu * glm::vec2(std::abs(own.x), std::abs(own.y));
    // Best fit: a label wider or taller than its rect shrinks to fit it.
    const float fit = std::min(
        {1.0f, rect.width > 0 ? rect.width / size.x : 1.0f, rect.height > 0 ? rect.height / size.y : 1.0f});
    size *= fit;
    float x = rect.x + (rect.width - size.x) * 0.5f;
    if (align == 0) x = rect.x;
    if (align == 2) x = rect.x + rect.width - size.x;
    const Rect quad{x, c.y - size.y * 0.5f, size.x, size.y};
    // The text colour went into the cached texture, so the quad is white and carries only the
    // alpha.
    AddUiQuad(space, text.GetGameObject(), entry->texture, nullptr, quad, {0, 0}, {1, 1},
              Color{1, 1, 1, text.color.a * alpha});
}

void SceneRenderer::DrawTextGlyphs(Text& text, float alpha, const UiSpace& space) {
    if (text.text.empty() || alpha * text.color.a <= 0.0f) return;
    // Must come before the text info and vertices are read, so that they describe the current
    // text.
    text.UpdateGeometryIfChanged();
    const TextInfo& info = text.GetTextInfo();
    const Rect rect = text.GetGameObject()->GetRectTransform()->GetWorldRect();
    const glm::vec2 c = rect.Center();
    const float ppu = glm::length((UiToScreen(space, c + glm::vec2(1, 0)) - UiToScreen(space, c)) *
                                  mapping.PixelsPerUnit());
    if (!(ppu > 0.0f)) return;
    const int pixelSize = static_cast<int>(std::lround(info.emSize * ppu));
    if (pixelSize <= 0) return;
    // Quad corners as laid out: bottom left, top left, top right, bottom right.
    const glm::vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (const TextCharacterInfo& character : info.characterInfo) {
        if (!character.isVisible) continue;
        const auto& vertices = text.GetDrawnVertices(character.materialIndex);
        const auto v = static_cast<std::size_t>(character.vertexIndex);
        // vertexIndex is the first of four consecutive corners. A character whose corners are not
        // all in the array is skipped; the sign is tested first because a negative index turns
        // into a huge unsigned one.
        if (character.vertexIndex < 0 || v + 4 > vertices.size()) continue;
        TextureHandle texture = 0;
        const std::string* sprite = nullptr;
        if (character.materialIndex == TextInfo::ICONS) {
            const SpriteTexture* icon = TextureFor(character.sprite, text.GetGameObject());
            if (icon == nullptr) continue;
            texture = icon->handle;
            sprite = &character.sprite;
        } else {
            texture = glyphs.Get(character.character, pixelSize);
            if (texture == 0) continue;
        }
        // Icons keep their own colours, so they are drawn with white. Other characters take their
        // tag's colour when they have one, else the label's.
        Color color = character.materialIndex == TextInfo::ICONS ? Color::White()
                      : character.hasColorTag                    ? character.color
                                                                 : text.color;
        // The label's alpha applies on top of a tag's: tag 0.5, label 0.8 and groups 0.5 give 0.2.
        // An icon without a tag gets 0.8 * 0.5 = 0.4.
        color.a = (character.hasColorTag ? character.color.a : 1.0f) * text.color.a * alpha;
        if (color.a <= 0.0f) continue;
        // Each character is its own item, because neighbouring characters may use different
        // textures.
        DrawItem& item =
            list.Begin(space.layer, space.sortingOrder, space.depth, texture, text.GetGameObject());
        item.sprite = sprite;
        for (int k = 0; k < 4; ++k) {
            const glm::vec3& p = vertices[v + static_cast<std::size_t>(k)];
            // Character vertices are measured from the bottom left corner of the rect.
            const glm::vec2 screen = UiToScreen(space, rect.Min() + glm::vec2(p.x, p.y));
            list.AddVertex({mapping.ToPixels(screen), color, uvs[k]}, screen);
        }
        list.AddTriangle(0, 1, 2);
        list.AddTriangle(0, 2, 3);
        list.End();
    }
}

// Adds a rectangle as its own draw item. The fixed indices 0 to 3 below rely on the item being
// new, so a second quad cannot be added to it with the same numbers.
void SceneRenderer::AddUiQuad(const UiSpace& space, const GameObject* object, TextureHandle texture,
                              const std::string* sprite, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                              const Color& color) {
    DrawItem& item = list.Begin(space.layer, space.sortingOrder, space.depth, texture, object);
    item.sprite = sprite;
    // Rect corners bottom left, bottom right, top right, top left; sprite rows run top down.
    const glm::vec2 corners[4] = {
        rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    // Texture v grows downwards while y grows upwards, so the bottom corners take uvMax.y and the
    // top ones uvMin.y.
    const glm::vec2 uvs[4] = {{uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}, uvMin};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 screen = UiToScreen(space, corners[i]);
        list.AddVertex({mapping.ToPixels(screen), color, uvs[i]}, screen);
    }
    list.AddTriangle(0, 1, 2);
    list.AddTriangle(0, 2, 3);
    list.End();
}

// Draws rich text centred on a point in screen units, with no owning object. An empty cache result
// adds nothing.
void SceneRenderer::AddOverlayText(const std::string& text, glm::vec2 center, float fontSize,
                                   const Color& color) {
    const float ppu = mapping.PixelsPerUnit().y;
    const TextCache::Entry* entry =
        texts.Get(text, static_cast<int>(std::lround(fontSize * ppu)), color, true, 1);
    if (entry == nullptr || entry->texture == 0) return;
    const glm::vec2 size = glm::vec2(entry->size) / ppu;
    UiSpace space;
    space.layer = DrawLayer::OVERLAY;
    AddUiQuad(space, nullptr, entry->texture, nullptr,
              {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y}, {0, 0}, {1, 1},
              Color{1, 1, 1, color.a});
}

// Texture 0 means plain colour, so the texture coordinates have no effect.
void SceneRenderer::AddOverlayRect(const Rect& rect, const Color& color) {
    UiSpace space;
    space.layer = DrawLayer::OVERLAY;
    AddUiQuad(space, nullptr, 0, nullptr, rect, {0, 0}, {1, 1}, color);
}

// The caches are told that the frame has ended only after the list, which holds their texture
// handles, has been submitted. The list itself stays filled until the next Build.
void SceneRenderer::Draw() {
    list.Sort();
    renderer.BeginFrame(clearColor);
    list.Submit(renderer);
    renderer.EndFrame();
    texts.EndFrame();
    glyphs.EndFrame();
}

} // namespace platform
