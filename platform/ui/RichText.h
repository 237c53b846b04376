#pragma once
// Splits a label's text into what is drawn: runs of text in one colour, inline icons and line
// breaks. Understood tags: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> (nested), <sprite=N>
// (an icon from SPRITE_ICONS), and <b>, </b>, <i>, </i>, which are dropped (the game's font has
// one face). Anything else, including a malformed tag, is shown as written.

#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RichTextRun {
    enum class Kind { TEXT, ICON, LINE_BREAK };
    Kind kind = Kind::TEXT;
    std::string text;   // TEXT
    Color color;        // TEXT: the tag's colour, or the label's
    std::string sprite; // ICON: the sprite name
};

class RichText {
public:
    // <sprite=N> shows SPRITE_ICONS[N]: the game's currencies.
    static constexpr const char* SPRITE_ICONS[] = {"icon_gold", "icon_nails", "icon_gem"};

    // Runs in order into `out` (cleared first); rich false takes tags literally.
    static void Parse(std::string_view text, const Color& baseColor, bool rich,
                      std::vector<RichTextRun>& out);
};

} // namespace platform
