/*
 * Sums frame timings until enough real time has passed, then turns them into text lines that Draw
 * places over a dark panel. Drawing only reads the finished lines, so the figures stay still
 * between refreshes.
 */
#include "platform/render/FrameOverlay.h"

#include "platform/render/SceneRenderer.h"

#include <fmt/format.h>
#include <iterator>

namespace platform {

namespace {
constexpr float FONT_SIZE = 34.0f; // canvas units
constexpr float LINE_HEIGHT = 44.0f;
constexpr float PANEL_WIDTH = 600.0f;
constexpr float MARGIN = 16.0f;
constexpr float TOP = 150.0f; // leaves the top edge to the game's own labels
} // namespace

void FrameOverlay::AddFrame(const Frame& frame) {
    sum.interval += frame.interval;
    sum.simulation += frame.simulation;
    sum.drawing += frame.drawing;
    last = frame;
    ++frames;
    if (sum.interval >= REFRESH_EVERY) Refresh();
}

void FrameOverlay::Refresh() {
    // With 30 frames summed over 0.5 s, the first line reads 60 fps. Refresh runs only once the
    // interval sum has reached REFRESH_EVERY, so neither divisor is zero. Object and draw call
    // counts come from the last frame alone.
    const double n = frames;
    // Writing into the kept strings reuses their buffers: no allocation once they have grown.
    for (std::string& line : lines)
        line.clear();
    fmt::format_to(std::back_inserter(lines[0]), "{:.0f} fps", n / sum.interval);
    fmt::format_to(std::back_inserter(lines[1]), "sim {:.2f} ms, draw {:.2f} ms", sum.simulation * 1000.0 / n,
                   sum.drawing * 1000.0 / n);
    fmt::format_to(std::back_inserter(lines[2]), "{} objects", last.objects);
    fmt::format_to(std::back_inserter(lines[3]), "{} draw calls", last.drawCalls);
    sum = {};
    frames = 0;
}

void FrameOverlay::Draw(SceneRenderer& scene, glm::vec2 canvas) const {
    if (!visible) return;
    const float height = LINE_HEIGHT * static_cast<float>(LINE_COUNT) + MARGIN;
    const float top = canvas.y - TOP;
    scene.AddOverlayRect({MARGIN, top - height, PANEL_WIDTH, height}, {0, 0, 0, 0.6f});
    const Color text{0.75f, 1.0f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < LINE_COUNT; ++i) {
        if (lines[i].empty()) continue;
        // Canvas y points up, so lines step downwards from the top: the first is centred 8 + 22 =
        // 30 units below the panel's edge.
        const float y = top - MARGIN * 0.5f - LINE_HEIGHT * (static_cast<float>(i) + 0.5f);
        scene.AddOverlayText(lines[i], {MARGIN + PANEL_WIDTH * 0.5f, y}, FONT_SIZE, text);
    }
}

} // namespace platform
