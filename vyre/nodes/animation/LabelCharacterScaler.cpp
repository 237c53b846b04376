/*
 * Forwards each request to the label or to the label tween extension, keeping no state, so one
 * instance can serve many labels.
 */
#include "vyre/nodes/animation/LabelCharacterScaler.h"

#include "vyre/tween/LabelTweenExtension.h"

#include "platform/ui/Text.h"

namespace Vyre {

void LabelCharacterScaler::Regenerate(platform::Text& label) {
    label.ForceMeshUpdate();
}

void LabelCharacterScaler::Scale(platform::Text& label, int index, float scale) {
    LabelTweenExtension::Scale(&label, index, scale);
}

LabelCharacterScaler& LabelCharacterScaler::Shared() {
    // Built on the first call and kept until the program ends.
    static LabelCharacterScaler scaler;
    return scaler;
}

} // namespace Vyre
