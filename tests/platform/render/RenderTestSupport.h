/*
 * Reads, compares and prints picture pixels, so that a test can name a point in canvas units
 * whatever the picture's size.
 */
#pragma once
// Small helpers for render tests: an offscreen renderer over a test world and pixel probes.

#include "platform/render/Bitmap.h"
#include "platform/render/ScreenMapping.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <set>
#include <string>

namespace platform::test {

// The picture's pixel under a canvas point.
inline Rgba8 PixelAt(const Bitmap& picture, glm::vec2 canvasPoint, glm::vec2 canvasSize) {
    const glm::vec2 p =
        ScreenMapping::Between(canvasSize, {picture.width, picture.height}).ToPixels(canvasPoint);
    // A point on the canvas's edge can map one past the last pixel: x = 540 on a 270 pixel wide
    // picture gives 270, held to 269.
    const int x = std::clamp(static_cast<int>(p.x), 0, picture.width - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, picture.height - 1);
    return picture.At(x, y);
}

inline std::string Describe(Rgba8 c) {
    return "rgba(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// The tolerance is inclusive and holds for each channel by itself; alpha is not compared.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::size_t DistinctColours(const Bitmap& picture) {
    std::set<std::uint32_t> seen;
    // Looks at one pixel in seven to save time, so the result is a lower bound on the picture's
    // colours.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 7) {
        const Rgba8 c = picture.pixels[i];
        seen.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
    }
    return seen.size();
}

} // namespace platform::test
