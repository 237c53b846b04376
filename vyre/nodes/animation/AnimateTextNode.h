#pragma once
// Makes a label's text appear character by character: every character is shrunk to nothing, then
// each grows back over `time` with the node's curve, characterDelay seconds after the one before.
// The node itself fires after 0.1 s per character of the text, while later characters may still
// grow. The character tweens are the graph's own (a stop by target does not reach them, the
// graph's stop and its controller's destruction do), and each checks its label is still there.

#include "vyre/nodes/animation/AnimateTextNodeModel.h"
#include "vyre/nodes/animation/AnimationNodeBase.h"
#include "vyre/nodes/animation/ILabelCharacterScaler.h"

namespace Vyre {

class AnimateTextNode : public AnimationNodeBase<AnimateTextNodeModel> {
public:
    static constexpr float SECONDS_PER_CHARACTER = 0.1f;

    VyreTween* AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) override;

    // The service that scales single characters: the label tween extension unless another is
    // installed (null puts the extension back).
    static void SetCharacterScaler(ILabelCharacterScaler* scaler);
    static ILabelCharacterScaler* CharacterScaler() { return _scaler; }

    RTTR_ENABLE(AnimationNodeBase<AnimateTextNodeModel>)

private:
    static ILabelCharacterScaler* _scaler;
};

} // namespace Vyre
