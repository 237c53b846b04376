#pragma once
// A line or block of text drawn in its RectTransform's rect. Rich text allows inline tags such as
// <color=#FFD700>gold</color> in the string.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <string>

namespace platform {

class Text : public Component {
public:
    Text() {}
    enum class TextAlignment { LEFT, CENTER, RIGHT };

    std::string text;
    Color color = Color::White();
    float fontSize = 36.0f; // canvas units
    TextAlignment alignment = TextAlignment::CENTER;
    bool richText = true;

    // The one way game code changes the text, so the renderer has a single place to learn that
    // its glyphs need rebuilding.
    void SetText(const std::string& value);
    const std::string& GetText() const { return text; }

    RTTR_ENABLE(Component)
};

} // namespace platform
