#pragma once
// A sprite described as layered vector shapes instead of an image file, so the art lives in
// content JSON (content/sprites/*.json) and is rasterised once into a texture. Coordinates are
// in the sprite's own pixels, origin at the top left, y down, over `size`.
//
// Each layer is one shape with an optional fill (a colour, or a linear gradient when `gradient`
// has colours) and an optional outline drawn inside the shape's edge; layers paint over each
// other in order. A colour with alpha 0 (the default) paints nothing.

#include "platform/math/Color.h"
#include "platform/render/Bitmap.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace platform {

enum class SpriteShape { CIRCLE, ELLIPSE, RECT, POLYGON, LINE };

struct SpriteGradient {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f, 1.0f};
    std::vector<Color> colors; // evenly spaced from `from` to `to`; none: no gradient
};

struct SpriteLayer {
    SpriteShape shape = SpriteShape::CIRCLE;
    glm::vec2 center{0.0f};        // CIRCLE, ELLIPSE
    float radius = 0.0f;           // CIRCLE
    glm::vec2 radii{0.0f};         // ELLIPSE
    glm::vec4 rect{0.0f};          // RECT: x, y (top left), width, height
    float corner = 0.0f;           // RECT: corner radius
    std::vector<glm::vec2> points; // POLYGON (closed), LINE (open unless `closed`)
    float width = 1.0f;            // LINE thickness
    bool closed = false;           // LINE
    Color fill = Color::Clear();
    SpriteGradient gradient;
    Color outline = Color::Clear();
    float outlineWidth = 2.0f;
    float opacity = 1.0f;
};

struct VectorSprite {
    // Drawing costs pixels times layers times points; these bound a sprite far above any the game
    // ships, so a mistyped file cannot stall loading.
    static constexpr std::size_t MAX_LAYERS = 256;
    static constexpr std::size_t MAX_POINTS = 1024;

    glm::vec2 size{64.0f, 64.0f};
    std::vector<SpriteLayer> layers;

    // What is wrong with the description ("layers[2]: a POLYGON needs 3 points or more"), or
    // empty when it can be drawn.
    std::string Problem() const;
    // At `scale` times its size (at least one pixel each way).
    Bitmap Rasterise(float scale = 1.0f) const;
};

} // namespace platform
