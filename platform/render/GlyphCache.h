#pragma once
// Single-glyph textures for labels drawn glyph by glyph, one per code point and pixel size,
// rasterised white so each character takes its colour from its vertices. Like TextCache, entries
// not drawn for EVICT_AFTER_FRAMES frames are dropped.

#include "platform/render/IRenderer.h"

#include <cstdint>
#include <unordered_map>

namespace platform {

class GlyphCache {
public:
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 300;

    explicit GlyphCache(IRenderer& renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The texture of one glyph at pixelSize; 0 when there is no font or the glyph draws nothing.
    TextureHandle Get(char32_t character, int pixelSize);
    // Drops entries left undrawn too long; call once per drawn frame.
    void EndFrame();

    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        TextureHandle texture = 0;
        std::uint64_t lastUsed = 0;
    };
    static std::uint64_t KeyOf(char32_t character, int pixelSize) {
        return (static_cast<std::uint64_t>(character) << 16) | static_cast<std::uint64_t>(pixelSize);
    }
    TextureHandle Build(char32_t character, int pixelSize);

    IRenderer& renderer;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t frame = 1;
};

} // namespace platform
