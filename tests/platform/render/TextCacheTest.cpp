// Label textures for texts far longer than any label can show.

#include "platform/render/TextCache.h"
#include "platform/render/SdlRenderer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string Repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

// A 100 000-character label once made a texture two million pixels wide (seconds and hundreds of
// megabytes per rebuild); only what fits the texture limits is laid out.
TEST(TextCacheTest, LongTextsStayWithinTheTextureLimits) {
    auto renderer = SdlRenderer::Offscreen(16, 16);
    ASSERT_TRUE(renderer.Ok());
    TextCache cache(*renderer.Value());
    if (!cache.HasFont()) GTEST_SKIP() << "no system font (fonts-dejavu-core)";
    const std::string cases[] = {
        Repeated("abcdefghij", 100'000), Repeated("abcdefghi\n", 100'000),
        Repeated("<color=#ff0000>a</color>b<sprite=0>", 100'000),
        Repeated("\xC3\xA9\xE2\x82\xAC", 100'000), // two- and three-byte characters
    };
    for (const std::string& text : cases) {
        const TextCache::Entry* entry = cache.Get(text, 36, Color::White(), true);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->texture, 0u) << text.substr(0, 40);
        EXPECT_GT(entry->size.x, 0) << text.substr(0, 40);
        EXPECT_LE(entry->size.x, TextCache::MAX_SIDE_PIXELS) << text.substr(0, 40);
        EXPECT_LE(entry->size.y, TextCache::MAX_SIDE_PIXELS) << text.substr(0, 40);
        EXPECT_LE(entry->size.x * entry->size.y, TextCache::MAX_TEXTURE_PIXELS) << text.substr(0, 40);
    }
    // A label that fits is laid out whole: a longer one grows the texture.
    const TextCache::Entry* shorter = cache.Get("Lvl. 1", 36, Color::White(), true);
    const TextCache::Entry* longer = cache.Get("Lvl. 12", 36, Color::White(), true);
    EXPECT_GT(longer->size.x, shorter->size.x);
}

} // namespace
