/*
 * Looks up a glyph's texture by character and size, rasterising and uploading it on first use.
 * Each lookup stamps the entry with the current frame number, which EndFrame compares when it
 * evicts and then advances. The cache destroys its remaining textures in the destructor, so the
 * renderer must outlive it.
 */
#include "platform/render/GlyphCache.h"

#include "platform/core/Log.h"
#include "platform/render/EvictUnusedTextures.h"
#include "platform/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace platform {

GlyphCache::GlyphCache(IRenderer& renderer_) : renderer(renderer_) {}

GlyphCache::~GlyphCache() {
    for (auto& [key, entry] : entries)
        if (entry.texture != 0) renderer.DestroyTexture(entry.texture);
}

TextureHandle GlyphCache::Get(char32_t character, int pixelSize) {
    // Clamping before the key is made lets all oversized requests share one entry.
    pixelSize = std::clamp(pixelSize, 1, FontLibrary::MAX_PIXEL_SIZE);
    const std::uint64_t key = KeyOf(character, pixelSize);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    Entry entry;
    entry.texture = Build(character, pixelSize);
    entry.lastUsed = frame;
    // A failed build is stored as 0 too, so it isn't retried or logged again while the entry
    // lives.
    entries.emplace(key, entry);
    return entry.texture;
}

TextureHandle GlyphCache::Build(char32_t character, int pixelSize) {
    TTF_Font* font = FontLibrary::Shared().Get(pixelSize);
    if (font == nullptr) return 0;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, character, SDL_Color{255, 255, 255, 255});
    if (raw == nullptr) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba == nullptr) return 0;
    Bitmap bitmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond the pixel width.
        const auto* row = reinterpret_cast<const Rgba8*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            bitmap.At(x, y) = row[x];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    auto texture = renderer.CreateTexture(bitmap);
    if (!texture) {
        Log::Error("text: glyph U+{0:04X}: {1}", static_cast<std::uint32_t>(character), texture.ErrorText());
        return 0;
    }
    return texture.Value();
}

void GlyphCache::EndFrame() {
    // An entry last used in frame 10 survives the sweep of frame 310 and goes in that of 311.
    EvictUnusedTextures(entries, renderer, frame, EVICT_AFTER_FRAMES);
    ++frame;
}

} // namespace platform
