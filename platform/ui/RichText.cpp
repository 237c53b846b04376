/*
 * Turns a label's string into an ordered list of text, icon and line-break runs in one
 * left-to-right pass. Parse cuts the string at angle brackets, keeps a stack of open colours and
 * hands the text between tags to AddLines, which splits it at newlines and passes the pieces to
 * AddText. A tag that is not understood goes down the same path as ordinary text, so it appears as
 * written. Nothing is kept between calls.
 */
#include "platform/ui/RichText.h"

#include <charconv>

namespace platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave alpha at 1, eight set it. "FF8000" gives 1.0, 128 / 255 = 0.502, 0.0 and alpha
// 1.0. `out` is written only once every digit has been read.
bool ParseHex(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void AddText(std::vector<RichTextRun>& out, std::string_view text, const Color& color) {
    if (text.empty()) return;
    // Joining neighbours of one colour keeps dropped tags from splitting a run: "a<b>b</b>"
    // becomes the single run "ab".
    if (!out.empty() && out.back().kind == RichTextRun::Kind::TEXT && out.back().color == color) {
        out.back().text.append(text);
        return;
    }
    RichTextRun run;
    run.text.assign(text);
    run.color = color;
    out.push_back(std::move(run));
}

// Text with line breaks turned into runs of their own.
void AddLines(std::vector<RichTextRun>& out, std::string_view text, const Color& color) {
    for (;;) {
        const std::size_t newline = text.find('\n');
        // Without a newline the count is npos, so substr takes all that is left. Empty pieces are
        // dropped by AddText, so "\n\n" yields two breaks and no text runs.
        AddText(out, text.substr(0, newline), color);
        if (newline == std::string_view::npos) return;
        RichTextRun br;
        br.kind = RichTextRun::Kind::LINE_BREAK;
        out.push_back(std::move(br));
        text.remove_prefix(newline + 1);
    }
}

} // namespace

void RichText::Parse(std::string_view text, const Color& baseColor, bool rich,
                     std::vector<RichTextRun>& out) {
    out.clear();
    if (!rich) {
        AddLines(out, text, baseColor);
        return;
    }
    // Colours of the open <color> tags; the last one paints.
    Color stack[16];
    int depth = 0;
    auto current = [&] { return depth > 0 ? stack[depth - 1] : baseColor; };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            AddLines(out, text.substr(i), current());
            return;
        }
        // The text before the tag is emitted first, in the colour in force before the tag takes
        // effect.
        AddLines(out, text.substr(i, open - i), current());
        const std::size_t close = text.find('>', open);
        // An opening bracket that is never closed makes the rest of the string plain text.
        if (close == std::string_view::npos) {
            AddLines(out, text.substr(open), current());
            return;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        bool understood = true;
        Color color;
        // A colour tag with bad digits falls through to the last branch and is shown as written.
        if (tag.rfind("color=#", 0) == 0 && ParseHex(tag.substr(7), color)) {
            if (depth < 16) stack[depth++] = color;
        } else if (tag == "/color") {
            // A closing tag with nothing open is swallowed and the base colour stays.
            if (depth > 0) --depth;
        } else if (tag.rfind("sprite=", 0) == 0) {
            int index = -1;
            const std::string_view number = tag.substr(7);
            const auto parsed = std::from_chars(number.data(), number.data() + number.size(), index);
            const int count = static_cast<int>(std::size(SPRITE_ICONS));
            // The whole of the number must be consumed: "sprite=1" gives icon_nails, while
            // "sprite=1x", "sprite=" and "sprite=3" are shown as written.
            if (parsed.ec == std::errc() && parsed.ptr == number.data() + number.size() && index >= 0 &&
                index < count) {
                RichTextRun icon;
                icon.kind = RichTextRun::Kind::ICON;
                icon.sprite = SPRITE_ICONS[index];
                out.push_back(std::move(icon));
            } else {
                understood = false;
            }
        } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
            understood = false;
        }
        if (!understood) AddLines(out, text.substr(open, close - open + 1), current());
        i = close + 1;
    }
}

} // namespace platform
