#pragma once
// Lays a label's text out character by character, the way its whole-string texture shows it:
// lines from the rich-text runs, aligned left, centre or right, the block centred vertically and
// shrunk to fit the rect when it is wider or taller. Characters beyond what a label can show
// (TextCache's limits) are not laid out.

#include "platform/ui/TextInfo.h"

#include <glm/vec2.hpp>
#include <string>

namespace platform {

class Text;

class TextLayout {
public:
    // A label shows at most this many characters; a longer text could not be read anyway.
    static constexpr std::size_t MAX_CHARACTERS = 4096;

    // Fills `out` (cleared first) for `text` in a rect of rectSize canvas units. Without a font
    // the label has no characters.
    static void Build(const Text& text, glm::vec2 rectSize, TextInfo& out);
};

} // namespace platform
