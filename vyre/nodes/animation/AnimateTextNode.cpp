/*
 * Starts one growing tween per character and returns a separate timer tween that paces the node.
 * The label and timing are checked before anything is shrunk, so refused input leaves the text as
 * it was. The scaler is one static pointer shared by all these nodes.
 */
#include "vyre/nodes/animation/AnimateTextNode.h"

#include "vyre/nodes/animation/LabelCharacterScaler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Vyre {

ILabelCharacterScaler* AnimateTextNode::_scaler = &LabelCharacterScaler::Shared();

void AnimateTextNode::SetCharacterScaler(ILabelCharacterScaler* scaler) {
    // The scaler is not owned and is read again on every update, so a swap also reaches running
    // tweens and the new one must outlive them.
    _scaler = scaler != nullptr ? scaler : &LabelCharacterScaler::Shared();
}

VyreTween* AnimateTextNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    auto* label = target->GetGameObject()->GetComponent<platform::Text>();
    if (label == nullptr) {
        SetError("No UiLabel component found on target");
        return nullptr;
    }
    AnimateTextNodeModel& model = Model();
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;
    const float characterDelay = GetParameterValue(model.characterDelay, flowData);
    if (!AnimationTiming::CheckFinite(*this, characterDelay, "characterDelay")) return nullptr;

    const int length = static_cast<int>(label->GetText().size());
    _scaler->Regenerate(*label);
    // All characters shrink before the first tween starts, so later ones stay hidden while they
    // wait.
    for (int i = 0; i < length; ++i)
        _scaler->Scale(*label, i, 0.0f);
    platform::Ref<platform::Text> handle(label);
    VyreGraph* graph = Graph();
    for (int i = 0; i < length; ++i) {
        VyreTween* character = VyreTween::To(label, 0.0f, 1.0f, timing.time);
        character->SetEase(timing.easeType)->SetDelay(characterDelay * static_cast<float>(i));
        character->OnUpdate([handle, i](float scale) {
            if (platform::Text* text = handle.Get()) _scaler->Scale(*text, i, scale);
        });
        if (graph != nullptr) {
            graph->AddOwnedTween(character);
            character->OnComplete([graph, character] { graph->RemoveOwnedTween(character); });
        }
        character->Start();
    }
    // With 12 characters, a characterDelay of 0.1 and a time of 0.5, this ends at 1.2 s and the
    // last character at 1.6 s.
    return VyreTween::To(target, 0.0f, 1.0f, SECONDS_PER_CHARACTER * static_cast<float>(length));
}

} // namespace Vyre
