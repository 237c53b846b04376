#pragma once
// The window's frame overlay (F3): frames per second, the real time a frame spends stepping the
// world and drawing it, the object count and the draw calls. Figures are averaged over
// REFRESH_EVERY seconds and the lines rewritten only then: a label that changed every frame
// would be rasterised every frame, and nobody reads a figure that flickers at 60 Hz.

#include "platform/math/Color.h"

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>
#include <string>

namespace platform {

class SceneRenderer;

class FrameOverlay {
public:
    static constexpr double REFRESH_EVERY = 0.5; // real seconds
    static constexpr std::size_t LINE_COUNT = 4;

    struct Frame {
        double interval = 0;   // real seconds since the previous frame started
        double simulation = 0; // real seconds stepping the world
        double drawing = 0;    // real seconds building and drawing the picture
        std::size_t objects = 0;
        int drawCalls = 0;
    };

    bool visible = false;
    void Toggle() { visible = !visible; }

    // Every rendered frame, shown or not, so the first figures are ready when it opens.
    void AddFrame(const Frame& frame);
    // Over everything drawn so far, near the top left of the canvas.
    void Draw(SceneRenderer& scene, glm::vec2 canvas) const;

    // Empty until the first REFRESH_EVERY seconds have passed.
    const std::array<std::string, LINE_COUNT>& Lines() const { return lines; }

private:
    void Refresh();

    std::array<std::string, LINE_COUNT> lines;
    Frame sum;
    Frame last;
    int frames = 0;
};

} // namespace platform
