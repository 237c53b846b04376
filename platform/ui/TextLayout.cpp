/*
 * Places each character of a label as a quad in canvas units. Build works in two passes: the first
 * walks the rich-text runs in font pixels, recording a cell per character and a width per line,
 * and the second scales, aligns and centres the finished block and writes the vertices. The split
 * is needed because neither the shrink factor nor a line's offset is known until the widest line
 * has been measured. characterInfo and cells grow together, so one index serves both.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/FontLibrary.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Runs painted in this colour carry no colour tag: the label's own colour shows through, so a
// colour animation of the label needs no new layout. Tags parse to values in [0, 1].
const Color UNTAGGED{-1.0f, -1.0f, -1.0f, -1.0f};

// The next code point of `text` from `i` (advanced past it); a malformed sequence reads as U+FFFD.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The caller must make sure that i is inside the text. Each call consumes at least one byte,
    // so a loop over malformed text still ends.
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so C3 followed by 'A' reads as U+FFFD and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

bool DrawsSomething(char32_t cp) {
    // Control characters and the listed blank code points get no quad, though they still take up
    // their advance.
    return cp > 0x20 && cp != 0x7F && cp != 0xA0 && !(cp >= 0x2000 && cp <= 0x200B) && cp != 0x3000;
}

// Where a character's quad sits before the block is aligned and fitted, in font pixels.
struct Cell {
    float left = 0.0f;
    float width = 0.0f;
    int line = 0;
};

} // namespace

void TextLayout::Build(const Text& text, glm::vec2 rectSize, TextInfo& out) {
    out.Clear();
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (text.text.empty() || !(text.fontSize > 0.0f)) return;
    // Rounding and clamping may change the size, and unitsPerPixel makes up for it: 36.4 is laid
    // out at 36 pixels with 36.4 / 36 = 1.011 units per pixel, provided 36 is within the library's
    // maximum.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.fontSize)), 1, FontLibrary::MAX_PIXEL_SIZE);
    TTF_Font* font = FontLibrary::Shared().Get(pixelSize);
    if (font == nullptr) return;
    // Laid out at the font's pixel size; one font pixel is this many canvas units.
    const float unitsPerPixel = text.fontSize / static_cast<float>(pixelSize);
    std::vector<RichTextRun> runs;
    RichText::Parse(text.text, UNTAGGED, text.richText, runs);
    const float lineSkip = static_cast<float>(std::max(1, TTF_FontLineSkip(font)));
    const float glyphHeight = static_cast<float>(std::max(1, TTF_FontHeight(font)));

    std::vector<Cell> cells;
    // Starts with one line, so back() and max_element have an element even when there are no runs.
    std::vector<float> lineWidths{0.0f};
    auto add = [&](TextCharacterInfo info, bool visible, float left, float width) {
        info.isVisible = visible;
        out.characterInfo.push_back(std::move(info));
        cells.push_back({left, width, static_cast<int>(lineWidths.size()) - 1});
    };
    for (const RichTextRun& run : runs) {
        if (out.characterInfo.size() >= MAX_CHARACTERS) break;
        if (run.kind == RichTextRun::Kind::LINE_BREAK) {
            TextCharacterInfo info;
            info.character = U'\n';
            add(std::move(info), false, 0.0f, 0.0f);
            // Opened after the break is added, so the newline character belongs to the line it
            // ends.
            lineWidths.push_back(0.0f);
            continue;
        }
        // A reference into the vector: the pen position doubles as the line's width so far. It
        // must not be held across a push_back to lineWidths, so it is taken afresh for each run.
        float& pen = lineWidths.back();
        if (run.kind == RichTextRun::Kind::ICON) {
            TextCharacterInfo info;
            info.materialIndex = TextInfo::ICONS;
            info.sprite = run.sprite;
            // An icon takes a square cell as wide as a glyph is high.
            add(std::move(info), true, pen, glyphHeight);
            pen += glyphHeight;
            continue;
        }
        const bool tagged = !(run.color == UNTAGGED);
        // Zero means no left neighbour, so kerning does not reach across runs.
        char32_t previous = 0;
        for (std::size_t i = 0; i < run.text.size() && out.characterInfo.size() < MAX_CHARACTERS;) {
            const char32_t cp = NextCodePoint(run.text, i);
            if (previous != 0) pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, cp));
            previous = cp;
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
            // The cell a single glyph is rasterised into: its advance, widened by any overhang.
            const float left = static_cast<float>(std::min(0, minX));
            // With minX -2, advance 10 and maxX 11, left is -2 and width 13: the cell covers the
            // overhang on both sides while the pen moves by 10.
            const float width = static_cast<float>(std::max(advance, maxX)) - left;
            TextCharacterInfo info;
            info.character = cp;
            info.hasColorTag = tagged;
            if (tagged) info.color = run.color;
            add(std::move(info), DrawsSomething(cp) && width > 0.0f, pen + left, width);
            pen += static_cast<float>(advance);
        }
    }
    out.characterCount = static_cast<int>(out.characterInfo.size());

    const float blockWidth = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float blockHeight = lineSkip * static_cast<float>(lineWidths.size());
    // Best fit, as the whole-string drawing does: a block wider or taller than its rect shrinks.
    float fit = 1.0f;
    // Fit only ever goes down from 1. A block 200 units wide in a rect of 100 gives 0.5; a rect
    // side of zero or less sets no limit.
    if (rectSize.x > 0.0f && blockWidth > 0.0f)
        fit = std::min(fit, rectSize.x / (blockWidth * unitsPerPixel));
    if (rectSize.y > 0.0f) fit = std::min(fit, rectSize.y / (blockHeight * unitsPerPixel));
    const float scale = unitsPerPixel * fit; // canvas units per font pixel
    const int align = text.alignment == Text::TextAlignment::LEFT
                          ? 0
                          : (text.alignment == Text::TextAlignment::RIGHT ? 2 : 1);
    float blockLeft = (rectSize.x - blockWidth * scale) * 0.5f;
    if (align == 0) blockLeft = 0.0f;
    if (align == 2) blockLeft = rectSize.x - blockWidth * scale;
    // Y points up, so the first line has the highest top. A block 40 high in a rect of 100 starts
    // at 50 + 20 = 70.
    const float top = rectSize.y * 0.5f + blockHeight * scale * 0.5f;
    out.emSize = static_cast<float>(pixelSize) * scale;

    for (std::size_t i = 0; i < out.characterInfo.size(); ++i) {
        TextCharacterInfo& info = out.characterInfo[i];
        if (!info.isVisible) continue;
        const Cell& cell = cells[i];
        // The line's slack times 0, a half or 1 for left, centre or right: a line of 120 in a
        // block of 200 moves by 0, 40 or 80 font pixels.
        const float lineOffset =
            (blockWidth - lineWidths[static_cast<std::size_t>(cell.line)]) * static_cast<float>(align) * 0.5f;
        const float x0 = blockLeft + (lineOffset + cell.left) * scale;
        const float x1 = x0 + cell.width * scale;
        const float yTop = top - static_cast<float>(cell.line) * lineSkip * scale;
        const float yBottom = yTop - glyphHeight * scale;
        auto& vertices = out.vertices[static_cast<std::size_t>(info.materialIndex)];
        // Taken before the four pushes, so it names the bottom-left vertex. Glyphs and icons count
        // separately, each in steps of four.
        info.vertexIndex = static_cast<int>(vertices.size());
        vertices.push_back({x0, yBottom, 0.0f});
        vertices.push_back({x0, yTop, 0.0f});
        vertices.push_back({x1, yTop, 0.0f});
        vertices.push_back({x1, yBottom, 0.0f});
    }
}

} // namespace platform
