#pragma once
// The text node's per-character service on the label tween extension: the label rebuilds its
// character geometry on request, and single characters are drawn at a scale of their cached size.

#include "vyre/nodes/animation/ILabelCharacterScaler.h"

namespace Vyre {

class LabelCharacterScaler : public ILabelCharacterScaler {
public:
    void Regenerate(platform::Text& label) override;
    void Scale(platform::Text& label, int index, float scale) override;

    // The one the text node uses unless another is installed.
    static LabelCharacterScaler& Shared();
};

} // namespace Vyre
