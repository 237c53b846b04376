#pragma once
// Label textures, made once per distinct text, pixel size and colour and reused while they are
// drawn: rasterising glyphs every frame would cost more than the rest of the frame. Entries not
// drawn for EVICT_AFTER_FRAMES frames are dropped, so a ticking counter does not fill memory.
//
// The font comes from FontLibrary. Without a font labels are not drawn; the reason is logged once.

#include "platform/math/Color.h"
#include "platform/render/IRenderer.h"
#include "platform/ui/RichText.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class TextCache {
public:
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 300;
    static constexpr int MAX_PIXEL_SIZE = 512;
    // What one label can show: its first MAX_TEXT_BYTES bytes, in a texture no wider or taller
    // than MAX_SIDE_PIXELS and of at most MAX_TEXTURE_PIXELS. A label is shrunk to fit its rect,
    // so a longer text could never be read anyway, and rasterising all of it cost seconds and
    // hundreds of megabytes.
    static constexpr std::size_t MAX_TEXT_BYTES = 4096;
    static constexpr int MAX_SIDE_PIXELS = 8192;
    static constexpr int MAX_TEXTURE_PIXELS = 8192 * 1024;

    struct Entry {
        TextureHandle texture = 0; // 0 for a text that draws nothing
        glm::ivec2 size{0};        // pixels
        std::uint64_t lastUsed = 0;
    };

    explicit TextCache(IRenderer& renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // For all caches made after the call (tests, a game shipping its own font).
    static void SetFontPath(std::filesystem::path path);

    // The texture of the text at pixelSize, its lines aligned inside it (0 left, 1 centre,
    // 2 right); null when there is no font.
    const Entry* Get(const std::string& text, int pixelSize, const Color& color, bool rich, int align = 1);
    // Drops entries left undrawn too long; call once per drawn frame.
    void EndFrame();

    bool HasFont() { return FontFor(16) != nullptr; }
    std::size_t Size() const { return entries.size(); }
    // Entries made so far: tests see whether a frame rasterised anything.
    std::uint64_t BuiltCount() const { return built; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        std::uint32_t color = 0;
        bool rich = true;
        int align = 1;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    TTF_Font* FontFor(int pixelSize);
    Entry Build(const Key& key, const Color& color);

    IRenderer& renderer;
    std::unordered_map<Key, Entry, KeyHash> entries;
    Key scratchKey; // lookups reuse its buffer
    std::vector<RichTextRun> runs;
    std::uint64_t frame = 1;
    std::uint64_t built = 0;
};

} // namespace platform
