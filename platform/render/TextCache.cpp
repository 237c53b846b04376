/*
 * Turns label text into textures and keeps them for reuse. Get looks up a key made of text, size,
 * colour, markup flag and alignment; on a miss Build parses the text into runs, renders each run
 * to a piece, then blends the pieces line by line into one bitmap and uploads it. Each hit stamps
 * the entry with the current frame, and EndFrame uses that stamp to drop old ones. The scratch key
 * and run list are shared between calls, so a cache serves one caller at a time.
 */
#include "platform/render/TextCache.h"

#include "platform/core/Log.h"
#include "platform/render/EvictUnusedTextures.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {
// One byte per channel, red highest: 255, 0, 0 with alpha 255 gives 0xFF0000FF. Colours that round
// to the same bytes share an entry.
std::uint32_t PackColor(const Color& c) {
    const Rgba8 p = Bitmap::ToRgba8(c);
    return (std::uint32_t{p.r} << 24) | (std::uint32_t{p.g} << 16) | (std::uint32_t{p.b} << 8) | p.a;
}

// Straight-alpha "over" of one pixel.
void Blend(Rgba8& dst, Rgba8 src) {
    // Also keeps outA above 0 for the division below. As an example, white at alpha 128 over
    // opaque black gives 255 * 128 / 255 = 128 with alpha 255.
    if (src.a == 0) return;
    const float sa = src.a / 255.0f, da = dst.a / 255.0f;
    const float outA = sa + da * (1 - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / outA));
    };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
           static_cast<std::uint8_t>(std::lround(outA * 255))};
}

// The part of a label's text that can be shown, cut at a character boundary.
std::string_view Shown(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte cut off is one, the cut
    // lies inside a character and moves back to its lead byte: a two-byte character at 4095 and
    // 4096 is dropped whole.
    std::size_t end = std::min(text.size(), TextCache::MAX_TEXT_BYTES);
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string_view(text).substr(0, end);
}

// Bytes of the first `characters` UTF-8 characters of text.
std::size_t Utf8Prefix(const std::string& text, std::size_t characters) {
    // Counts lead bytes and stops at the lead byte of the first character not wanted. For "aéb"
    // and 2 characters it returns 3, as é takes two bytes.
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == characters) break;
    }
    return i;
}

// Has no destructor, so Build must free the glyphs of each piece on every way out.
struct Piece {
    SDL_Surface* glyphs = nullptr; // TEXT: RGBA32, owned
    Bitmap icon;                   // ICON
    int width = 0;
    int line = 0;
};
} // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    // The fields take separate bits before hashing: size (at most 512) the lowest ten, align 28
    // and 29, rich 31, colour 32 and up.
    h ^= std::hash<std::uint64_t>()((std::uint64_t{k.color} << 32) ^ static_cast<std::uint64_t>(k.pixelSize) ^
                                    (k.rich ? 1ull << 31 : 0) ^ (static_cast<std::uint64_t>(k.align) << 28)) +
         0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(IRenderer& renderer_) : renderer(renderer_) {}

// Textures are released through the renderer, so it must outlive the cache.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries)
        if (entry.texture != 0) renderer.DestroyTexture(entry.texture);
}

void TextCache::SetFontPath(std::filesystem::path path) {
    FontLibrary::SetFontPath(std::move(path));
}

TTF_Font* TextCache::FontFor(int pixelSize) {
    return FontLibrary::Shared().Get(pixelSize);
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, const Color& color, bool rich,
                                       int align) {
    // Clamped before the key is made, so sizes 600 and 512 find the same entry.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    scratchKey.text.assign(text);
    scratchKey.pixelSize = pixelSize;
    scratchKey.color = PackColor(color);
    scratchKey.rich = rich;
    scratchKey.align = std::clamp(align, 0, 2);
    if (auto it = entries.find(scratchKey); it != entries.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    // Nothing is stored without a font, so a later call tries again.
    if (FontFor(pixelSize) == nullptr) return nullptr;
    Entry entry = Build(scratchKey, color);
    entry.lastUsed = frame;
    ++built;
    // Entries without a texture are stored too, which saves rebuilding a blank label each frame.
    // The pointer survives a rehash but not the eviction of its entry.
    return &entries.emplace(scratchKey, entry).first->second;
}

void TextCache::EndFrame() {
    // Eviction comes before the frame number moves on, so labels used in this frame have age 0.
    EvictUnusedTextures(entries, renderer, frame, EVICT_AFTER_FRAMES);
    ++frame;
}

TextCache::Entry TextCache::Build(const Key& key, const Color& color) {
    TTF_Font* font = FontFor(key.pixelSize);
    // The colour goes into the glyphs (tags may change it per run); alpha fades at draw time.
    RichText::Parse(Shown(key.text), Color{color.r, color.g, color.b, 1.0f}, key.rich, runs);
    const int lineHeight = std::max(1, TTF_FontLineSkip(font));
    const int iconSize = std::max(1, TTF_FontHeight(font));
    const int maxLines = std::max(1, MAX_SIDE_PIXELS / lineHeight);
    std::vector<Piece> pieces;
    // Starts with one line, so an empty text still gets the height of a line.
    std::vector<int> lineWidths{0};
    std::string visible;
    for (const RichTextRun& run : runs) {
        if (run.kind == RichTextRun::Kind::LINE_BREAK) {
            if (static_cast<int>(lineWidths.size()) == maxLines) break;
            lineWidths.push_back(0);
            continue;
        }
        // Only what fits in the texture is rasterised.
        const int room = MAX_SIDE_PIXELS - lineWidths.back();
        if (room <= 0) continue;
        Piece piece;
        piece.line = static_cast<int>(lineWidths.size()) - 1;
        if (run.kind == RichTextRun::Kind::TEXT) {
            const Rgba8 c = Bitmap::ToRgba8(run.color);
            int extent = 0, count = 0;
            if (TTF_MeasureUTF8(font, run.text.c_str(), room, &extent, &count) != 0) continue;
            // TTF_MeasureUTF8 counts characters while assign takes bytes, hence the conversion.
            visible.assign(run.text, 0, Utf8Prefix(run.text, static_cast<std::size_t>(count)));
            if (visible.empty()) continue;
            SDL_Surface* raw = TTF_RenderUTF8_Blended(font, visible.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
            if (raw == nullptr) continue;
            // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which the cast to
            // Rgba8 below relies on.
            piece.glyphs = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            if (piece.glyphs == nullptr) continue;
            piece.width = piece.glyphs->w;
        } else if (const VectorSprite* sprite = SpriteLibrary::Shared().Find(run.sprite)) {
            // Scales the icon to the font's height: a sprite 48 high beside a 24 pixel font is
            // drawn at 0.5.
            piece.icon = sprite->Rasterise(static_cast<float>(iconSize) / std::max(sprite->size.y, 1.0f));
            piece.width = piece.icon.width;
        } else {
            continue;
        }
        // A rendered surface can be wider than the room left; the copy loop cuts the excess at the
        // bitmap's edge.
        piece.width = std::min(piece.width, room);
        lineWidths.back() += piece.width;
        pieces.push_back(std::move(piece));
    }
    const int width = *std::max_element(lineWidths.begin(), lineWidths.end());
    // Keeps the area within MAX_TEXTURE_PIXELS but at least one line high: at width 8192 there is
    // room for 1024 rows, and lines below are cut.
    const int height = std::min(lineHeight * static_cast<int>(lineWidths.size()),
                                std::max(lineHeight, MAX_TEXTURE_PIXELS / std::max(width, 1)));
    Entry entry;
    if (width <= 0) {
        for (Piece& p : pieces)
            if (p.glyphs != nullptr) SDL_FreeSurface(p.glyphs);
        entry.size = {0, height};
        return entry;
    }
    Bitmap bitmap(width, height);
    std::vector<int> pens(lineWidths.size(), 0);
    // Spare width times align / 2: a 60 pixel line in a width of 100 starts at 0, 20 or 40.
    for (std::size_t i = 0; i < pens.size(); ++i)
        pens[i] = (width - lineWidths[i]) * key.align / 2;
    for (Piece& p : pieces) {
        const int x0 = pens[static_cast<std::size_t>(p.line)];
        const int y0 = p.line * lineHeight;
        if (p.glyphs != nullptr) {
            SDL_LockSurface(p.glyphs);
            for (int y = 0; y < p.glyphs->h && y0 + y < height; ++y) {
                // Rows are stepped by pitch in bytes, since SDL may pad them beyond the width.
                const auto* row =
                    reinterpret_cast<const Rgba8*>(static_cast<const std::uint8_t*>(p.glyphs->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * p.glyphs->pitch);
                for (int x = 0; x < p.glyphs->w && x0 + x < width; ++x)
                    Blend(bitmap.At(x0 + x, y0 + y), row[x]);
            }
            SDL_UnlockSurface(p.glyphs);
            SDL_FreeSurface(p.glyphs);
        } else {
            // Centres the icon in its line. An icon of 24 in a line of 20 starts 2 pixels above
            // it, so the first line needs the Contains test.
            const int top = y0 + (lineHeight - p.icon.height) / 2;
            for (int y = 0; y < p.icon.height; ++y)
                for (int x = 0; x < p.icon.width; ++x)
                    if (bitmap.Contains(x0 + x, top + y)) Blend(bitmap.At(x0 + x, top + y), p.icon.At(x, y));
        }
        pens[static_cast<std::size_t>(p.line)] += p.width;
    }
    auto texture = renderer.CreateTexture(bitmap);
    if (!texture) {
        // The empty entry is cached by Get, so a failing label logs once and not every frame while
        // it stays in use.
        Log::Error("text: {0}", texture.ErrorText());
        return entry;
    }
    entry.texture = texture.Value();
    entry.size = {width, height};
    return entry;
}

} // namespace platform
