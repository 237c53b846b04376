#pragma once
// What the text node needs of the per-character label service: rebuild a label's character
// geometry now, and show one character at a scale of its cached size. The label tween extension
// provides it and installs itself with AnimateTextNode::SetCharacterScaler.

namespace platform {
class Text;
}

namespace Vyre {

class ILabelCharacterScaler {
public:
    virtual ~ILabelCharacterScaler() = default;
    virtual void Regenerate(platform::Text& label) = 0;
    // Indices at or past the laid-out character count change nothing.
    virtual void Scale(platform::Text& label, int index, float scale) = 0;
};

} // namespace Vyre
