// The software backend with triangles SDL's own rasteriser cannot take as they are.

#include "platform/render/SdlRenderer.h"

#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

const Rgba8 RED{255, 0, 0, 255};
const Rgba8 BLUE{0, 0, 255, 255};

struct Counts {
    std::size_t red = 0, blue = 0, other = 0;
};

Counts Count(const Bitmap& picture) {
    Counts counts;
    for (const Rgba8& p : picture.pixels) {
        if (p == RED)
            ++counts.red;
        else if (p == BLUE)
            ++counts.blue;
        else if (p.a != 0)
            ++counts.other;
    }
    return counts;
}

std::unique_ptr<SdlRenderer> Offscreen(int width, int height) {
    auto made = SdlRenderer::Offscreen(width, height);
    EXPECT_TRUE(made.Ok());
    return std::move(made.Value());
}

// A large textured triangle deep into its texture: SDL multiplies texture coordinates by twice
// its area in 32-bit integers, and without splitting it samples rows it was never given.
TEST(SdlRenderer, LargeTexturedTrianglesSampleOnlyTheirPartOfTheTexture) {
    auto renderer = Offscreen(1400, 1800);
    Bitmap texture(64, 512);
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x)
            texture.At(x, y) = y >= 455 && y <= 488 ? RED : BLUE; // v 0.9 .. 0.95, a row of slack
    auto handle = renderer->CreateTexture(texture);
    ASSERT_TRUE(handle.Ok());
    const RenderVertex triangle[3] = {{{-100, 1700}, Color::White(), {0.5f, 0.95f}},
                                      {{1300, 50}, Color::White(), {0.9f, 0.9f}},
                                      {{-100, 50}, Color::White(), {0.5f, 0.9f}}};
    const int indices[3] = {0, 1, 2};
    renderer->BeginFrame(Color{0, 0, 0, 0});
    renderer->DrawTriangles(handle.Value(), triangle, 3, indices, 3);
    renderer->EndFrame();
    auto picture = renderer->ReadPixels();
    ASSERT_TRUE(picture.Ok());
    const Counts counts = Count(picture.Value());
    EXPECT_EQ(counts.blue, 0u);
    EXPECT_EQ(counts.other, 0u);
    // The part on the picture: the triangle's area right of x = 0 is about a million pixels.
    EXPECT_GT(counts.red, 900'000u);
}

// Vertices a world away (or no number at all) must neither overflow the rasteriser's integers
// nor change what lands on the picture.
TEST(SdlRenderer, FarAndBrokenVerticesAreClippedOrDropped) {
    auto renderer = Offscreen(64, 64);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RenderVertex vertices[6] = {
        // The half of the picture below y = 32, as one triangle reaching 10^12 pixels out.
        {{-1e12f, 32}, Color{1, 0, 0, 1}, {}}, {{1e12f, 32}, Color{1, 0, 0, 1}, {}},
        {{32, 1e12f}, Color{1, 0, 0, 1}, {}},  {{0, 0}, Color{0, 0, 1, 1}, {}},
        {{nan, 0}, Color{0, 0, 1, 1}, {}},     {{64, 64}, Color{0, 0, 1, 1}, {}},
    };
    const int indices[6] = {0, 1, 2, 3, 4, 5};
    renderer->BeginFrame(Color{0, 0, 0, 0});
    renderer->DrawTriangles(0, vertices, 6, indices, 6);
    renderer->EndFrame();
    auto picture = renderer->ReadPixels();
    ASSERT_TRUE(picture.Ok());
    const Bitmap& p = picture.Value();
    EXPECT_EQ(p.At(10, 10).a, 0) << "above the edge: untouched";
    EXPECT_EQ(p.At(10, 50), RED);
    EXPECT_EQ(p.At(60, 63), RED);
    EXPECT_EQ(Count(p).blue, 0u) << "the triangle with a NaN corner is not drawn";
}

} // namespace
