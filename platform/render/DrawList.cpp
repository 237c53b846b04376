/*
 * Collects a frame's triangles into shared vertex and index arrays, with one item per draw call
 * marking its own slice. Each item is filled between Begin and End, one at a time, and Sort must
 * run before Submit, which walks the sorted order rather than the items themselves. Clear empties
 * everything for the next frame.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cassert>

namespace platform {

void DrawList::Clear() {
    items.clear();
    vertices.clear();
    indices.clear();
    order.clear();
    open = false;
}

DrawItem& DrawList::Begin(DrawLayer layer, int sortingOrder, float depth, TextureHandle texture,
                          const GameObject* object) {
    assert(!open);
    open = true;
    // The returned reference points into a vector, so a later Begin may invalidate it.
    DrawItem& item = items.emplace_back();
    item.layer = layer;
    item.sortingOrder = sortingOrder;
    item.depth = depth;
    item.sequence = static_cast<std::uint32_t>(items.size() - 1);
    item.texture = texture;
    item.object = object;
    item.firstVertex = static_cast<int>(vertices.size());
    item.firstIndex = static_cast<int>(indices.size());
    return item;
}

int DrawList::AddVertex(const RenderVertex& pixelVertex, glm::vec2 canvasPoint) {
    assert(open);
    DrawItem& item = items.back();
    // The first vertex sets both corners, so bounds left from the previous item can't leak in.
    if (item.vertexCount == 0) {
        boundsMin = boundsMax = canvasPoint;
    } else {
        boundsMin = glm::min(boundsMin, canvasPoint);
        boundsMax = glm::max(boundsMax, canvasPoint);
    }
    vertices.push_back(pixelVertex);
    return item.vertexCount++;
}

void DrawList::AddTriangle(int a, int b, int c) {
    assert(open);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    items.back().indexCount += 3;
}

void DrawList::End() {
    assert(open);
    open = false;
    DrawItem& item = items.back();
    if (item.indexCount == 0) {
        // Only the open item adds to the arrays, so its data is the tail and can be cut off.
        vertices.resize(static_cast<std::size_t>(item.firstVertex));
        indices.resize(static_cast<std::size_t>(item.firstIndex));
        items.pop_back();
        return;
    }
    item.bounds = {boundsMin.x, boundsMin.y, boundsMax.x - boundsMin.x, boundsMax.y - boundsMin.y};
}

void DrawList::Sort() {
    order.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const DrawItem& x = items[static_cast<std::size_t>(a)];
        const DrawItem& y = items[static_cast<std::size_t>(b)];
        if (x.layer != y.layer) return x.layer < y.layer;
        const bool world = x.layer == DrawLayer::WORLD || x.layer == DrawLayer::WORLD_UI;
        if (world) {
            if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
            // Depth 20 is drawn before depth 5, so nearer items cover farther ones.
            if (x.depth != y.depth) return x.depth > y.depth;
        }
        // Sequence numbers are unique, which keeps the result repeatable although std::sort isn't
        // stable.
        return x.sequence < y.sequence;
    });
}

void DrawList::Submit(IRenderer& renderer) const {
    for (int index : order) {
        const DrawItem& item = items[static_cast<std::size_t>(index)];
        renderer.DrawTriangles(item.texture, vertices.data() + item.firstVertex, item.vertexCount,
                               indices.data() + item.firstIndex, item.indexCount);
    }
}

} // namespace platform
