#include "vyre/nodes/animation/AnimateTextNode.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Vyre {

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
    ILabelCharacterScaler* scaler = _scaler;
    if (scaler == nullptr && !_warnedNoScaler) {
        _warnedNoScaler = true;
        platform::Log::Warning("No character scaler installed: text animations keep their timing only");
    }
    if (scaler != nullptr) {
        scaler->Regenerate(*label);
        for (int i = 0; i < length; ++i)
            scaler->Scale(*label, i, 0.0f);
    }
    platform::Ref<platform::Text> handle(label);
    VyreGraph* graph = Graph();
    for (int i = 0; i < length; ++i) {
        VyreTween* character = VyreTween::To(label, 0.0f, 1.0f, timing.time);
        character->SetEase(timing.easeType)->SetDelay(characterDelay * static_cast<float>(i));
        character->OnUpdate([handle, i](float scale) {
            ILabelCharacterScaler* live = _scaler;
            if (platform::Text* text = handle.Get(); text != nullptr && live != nullptr)
                live->Scale(*text, i, scale);
        });
        if (graph != nullptr) {
            graph->AddOwnedTween(character);
            character->OnComplete([graph, character] { graph->RemoveOwnedTween(character); });
        }
        character->Start();
    }
    return VyreTween::To(target, 0.0f, 1.0f, SECONDS_PER_CHARACTER * static_cast<float>(length));
}

} // namespace Vyre
