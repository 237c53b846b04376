#pragma once
// One frame's draw calls before they reach the backend: what the scene renderer decided to draw,
// in which order and where. Kept between frames for its capacity, and readable by tests that
// check what is drawn without looking at pixels.

#include "platform/core/RectTransform.h"
#include "platform/render/IRenderer.h"

#include <string>
#include <vector>

namespace platform {

class GameObject;

enum class DrawLayer { WORLD, WORLD_UI, SCREEN_UI, OVERLAY };

struct DrawItem {
    DrawLayer layer = DrawLayer::WORLD;
    int sortingOrder = 0;
    float depth = 0.0f;         // from the camera; far draws first within an order
    std::uint32_t sequence = 0; // submission order, the last tie-break
    TextureHandle texture = 0;
    const std::string* sprite = nullptr; // the sprite name drawn, if any (tests)
    const GameObject* object = nullptr;  // who asked for it
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0; // indices relative to firstVertex
    Rect bounds;                        // in canvas units, y up
};

class DrawList {
public:
    void Clear();
    // Starts an item; vertices and triangles added next belong to it.
    DrawItem& Begin(DrawLayer layer, int sortingOrder, float depth, TextureHandle texture,
                    const GameObject* object);
    // A vertex of the open item, at a canvas point (the list keeps canvas bounds; the vertex
    // position is in pixels). Returns its index within the item.
    int AddVertex(const RenderVertex& pixelVertex, glm::vec2 canvasPoint);
    void AddTriangle(int a, int b, int c);
    // Closes the open item; an item without triangles is dropped.
    void End();

    // Orders world items by sorting order then far to near, UI items as they came.
    void Sort();
    void Submit(IRenderer& renderer) const;

    const std::vector<DrawItem>& Items() const { return items; }
    // Items in drawing order (after Sort).
    const std::vector<int>& Order() const { return order; }
    const std::vector<RenderVertex>& Vertices() const { return vertices; }

private:
    std::vector<DrawItem> items;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    std::vector<int> order;
    bool open = false;
    glm::vec2 boundsMin{0.0f}, boundsMax{0.0f};
};

} // namespace platform
