#pragma once
// Canvas units (origin bottom left, y up: the units of Input positions, RectTransform world
// rects and camera screen points) against output pixels (origin top left, y down).
//
// A window keeps the reference layout readable at any size: its canvas is the reference size
// scaled uniformly until it covers the window, so a wider window shows a wider canvas and the
// anchors spread the UI over it, while a canvas unit stays square.

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace platform {

struct ScreenMapping {
    static constexpr glm::vec2 REFERENCE_CANVAS{1080.0f, 1920.0f}; // portrait 9:16

    glm::vec2 canvasSize{REFERENCE_CANVAS};
    glm::vec2 pixelSize{REFERENCE_CANVAS};

    // The canvas stretched over the pixels (a screenshot of any canvas at any size).
    static ScreenMapping Between(glm::vec2 canvas, glm::vec2 pixels) {
        return {glm::max(canvas, glm::vec2(1.0f)), glm::max(pixels, glm::vec2(1.0f))};
    }
    // The canvas a window of this many pixels shows.
    static glm::vec2 CanvasSizeFor(glm::vec2 pixels, glm::vec2 reference = REFERENCE_CANVAS) {
        pixels = glm::max(pixels, glm::vec2(1.0f));
        const float factor = std::min(pixels.x / reference.x, pixels.y / reference.y);
        return pixels / factor;
    }

    glm::vec2 PixelsPerUnit() const { return pixelSize / canvasSize; }
    glm::vec2 ToPixels(glm::vec2 canvas) const {
        const glm::vec2 s = PixelsPerUnit();
        return {canvas.x * s.x, pixelSize.y - canvas.y * s.y};
    }
    glm::vec2 ToCanvas(glm::vec2 pixel) const {
        const glm::vec2 s = PixelsPerUnit();
        return {pixel.x / s.x, (pixelSize.y - pixel.y) / s.y};
    }
};

} // namespace platform
