#pragma once
// Draws a world: its objects as the main camera sees them, then its UI canvases over them.
//
// World pass: SpriteRenderer, MeshRenderer and LineRenderer components of active objects, and
// world-space canvases (health bars), which face the camera at their object. Flat things lie on
// the ground at their object, turned only by its heading about the world's up axis (a tilt of the
// object would stand them on edge), and are clipped at the camera's near plane; world items are sorted by
// sorting order, then far to near. MeshRenderer meshes: "ground" (20 x 32 units, flat, at the
// bottom), "quad" (1 x 1 flat tile), "roundrect" (1.6 x 1.6 flat slot), "circle" (a 1-unit
// figure facing the camera), each scaled by the object and showing its material's sprite and
// colour.
//
// UI pass: screen-space root canvases by sorting order (then scene order), each drawn depth
// first in sibling order: Image (sprite, colour, FILLED from the left by fillAmount), Text
// (cached label textures, shrunk to fit the rect's width, centred vertically; a label whose
// geometry was taken over is drawn glyph by glyph from its pushed vertices) and the pressed
// and disabled looks of the Image a Button targets, all faded by CanvasGroup alpha.
//
// Nothing here allocates per frame once the caches are warm: the draw list, the sprite textures
// and the label textures are kept between frames.

#include "platform/math/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/ScreenMapping.h"
#include "platform/render/TextCache.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class Button;
class Camera;
class Canvas;
class GameObject;
class Image;
class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class Text;
class World;

class SceneRenderer {
public:
    // Sorting orders of the shapes that have no field for it.
    static constexpr int GROUND_ORDER = -100;
    static constexpr int LINE_ORDER = -60;
    static constexpr int TILE_ORDER = -50;
    static constexpr int SLOT_ORDER = -40;

    explicit SceneRenderer(IRenderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    Color clearColor{0.05f, 0.16f, 0.27f, 1.0f};

    // The draw list of the world for the backend's output size, replacing the last one.
    void Build(World& world);
    // Over everything built so far, in canvas units: a label centred on a point, a rectangle.
    void AddOverlayText(const std::string& text, glm::vec2 center, float fontSize, const Color& color);
    void AddOverlayRect(const Rect& rect, const Color& color);
    // Sorts the list and draws one frame with it.
    void Draw();
    void Render(World& world) {
        Build(world);
        Draw();
    }

    const DrawList& GetDrawList() const { return list; }
    const ScreenMapping& Mapping() const { return mapping; }
    TextCache& Texts() { return texts; }
    GlyphCache& Glyphs() { return glyphs; }

private:
    struct SpriteTexture {
        TextureHandle handle = 0;
        glm::vec2 size{1.0f};
    };
    // How points of a canvas's rects reach the screen: directly for screen-space canvases,
    // through the world and the camera for world-space ones.
    struct UiSpace {
        bool world = false;
        DrawLayer layer = DrawLayer::SCREEN_UI;
        int sortingOrder = 0;
        float depth = 0.0f;
        Rect canvasRect; // the canvas's rect as its RectTransform lays it out
        Rect localRect;  // world canvases: the same rect around the canvas's pivot
        glm::vec3 origin{0.0f}, right{0.0f}, up{0.0f};
    };
    struct ButtonLook {
        const Image* image = nullptr;
        bool disabled = false;
        bool pressed = false;
    };
    struct WorldVertex {
        glm::vec3 position;
        glm::vec2 uv;
        Color color;
    };

    const SpriteTexture* TextureFor(const std::string& name, const GameObject* user);
    void WalkWorld(GameObject* object);
    void DrawSpriteRenderer(const SpriteRenderer& sprite);
    void DrawMesh(const MeshRenderer& mesh);
    void DrawLine(const LineRenderer& line);
    void DrawFlatOrUpright(const GameObject* object, bool flat, glm::vec3 anchor, glm::vec2 size, int order,
                           const std::string* sprite, const Color& color, bool flipX, int subdivisions);
    // A world polygon (up to 4 points) clipped to the view, projected and added to the open item.
    void AddWorldPolygon(const WorldVertex* points, int count);
    void DrawWorldCanvas(GameObject* object, const Canvas& canvas);
    void DrawUiTree(GameObject* object, float alpha, const UiSpace& space);
    void DrawImage(const Image& image, float alpha, const UiSpace& space);
    void DrawText(const Text& text, float alpha, const UiSpace& space);
    void DrawTextGlyphs(Text& text, float alpha, const UiSpace& space);
    void AddUiQuad(const UiSpace& space, const GameObject* object, TextureHandle texture,
                   const std::string* sprite, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                   const Color& color);
    glm::vec2 UiToScreen(const UiSpace& space, glm::vec2 point) const;

    IRenderer& renderer;
    TextCache texts;
    GlyphCache glyphs;
    DrawList list;
    ScreenMapping mapping;
    const Camera* camera = nullptr;
    const World* current = nullptr;
    std::map<std::string, SpriteTexture, std::less<>> spriteTextures;
    std::vector<std::pair<const Canvas*, GameObject*>> screenCanvases; // scratch
    std::vector<ButtonLook> buttonLooks;                               // scratch
    std::vector<glm::vec3> linePoints;                                 // scratch
};

} // namespace platform
