#pragma once
// A picture in memory: RGBA, 8 bits per channel, rows from the top, straight (not premultiplied)
// alpha. Sprites are rasterised into one, screenshots are read back into one.

#include "platform/math/Color.h"

#include <cstdint>
#include <vector>

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels; // width * height, row by row from the top

    Bitmap() = default;
    Bitmap(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba8& At(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    const Rgba8& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }

    static Rgba8 ToRgba8(const Color& c) {
        auto channel = [](float v) {
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
        };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
};

} // namespace platform
