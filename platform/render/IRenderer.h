#pragma once
// What the scene renderer needs of a drawing backend: textures made from bitmaps, coloured and
// textured triangles, and the finished picture read back. Positions are in output pixels with
// the origin at the top left and y down (the backend's native space); the scene renderer maps
// canvas units to them. A backend draws the triangles of one frame in the order it gets them.

#include "platform/core/Result.h"
#include "platform/math/Color.h"
#include "platform/render/Bitmap.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace platform {

// 0 is no texture: triangles are filled with their vertex colours alone.
using TextureHandle = std::uint32_t;

struct RenderVertex {
    glm::vec2 position{0.0f};     // output pixels, y down
    Color color = Color::White(); // multiplies the texture
    glm::vec2 uv{0.0f};
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // The size of the picture in pixels.
    virtual glm::ivec2 OutputSize() const = 0;

    // Textures live until destroyed or until the renderer goes away.
    virtual Result<TextureHandle> CreateTexture(const Bitmap& bitmap) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    virtual void BeginFrame(const Color& clear) = 0;
    // indices: three per triangle into vertices.
    virtual void DrawTriangles(TextureHandle texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    virtual void EndFrame() = 0;

    // The last finished frame.
    virtual Result<Bitmap> ReadPixels() = 0;
};

} // namespace platform
