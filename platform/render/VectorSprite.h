#pragma once
// A sprite drawn from a plain SVG document (content/sprites/<name>.svg), so artists draw and edit
// the game's art with the tools they use. It is rasterised through SDL2_image at the size a user
// needs; the renderer does that once per sprite and keeps the texture.
//
// A document that cannot be drawn (unreadable, using a feature the renderer does not draw, or
// without a size) keeps its problem and rasterises as a placeholder, so a broken sprite shows on
// screen instead of vanishing.

#include "platform/render/Bitmap.h"

#include <glm/vec2.hpp>
#include <string>

namespace platform {

struct VectorSprite {
    // The largest edge of a document and of a rasterised picture, in pixels.
    static constexpr float MAX_SIZE = 4096.0f;
    static constexpr int MAX_PIXELS_EACH_WAY = 8192;

    glm::vec2 size{64.0f, 64.0f}; // the document's width and height, in pixels
    std::string document;         // the SVG text
    std::string problem;          // why it cannot be drawn; empty when it can

    // Reads the document's size and checks that it can be drawn (sets `problem` when not).
    static VectorSprite FromSvg(std::string text);
    // At `scale` times its size (at least one pixel each way); the placeholder when it cannot be
    // drawn.
    Bitmap Rasterise(float scale = 1.0f) const;
    // Magenta and black squares: what a sprite that cannot be drawn looks like.
    static Bitmap Placeholder(int width, int height);
};

} // namespace platform
