/*
 * Fades the colour of a label or an image, or the alpha of a canvas group, as the model's target
 * type selects. AnimateOnTarget finds the component for colours and leaves the canvas group to its
 * own helper; each helper then reads goal and timing and either sets the end value at once or
 * returns a tween. A null result means that there is no tween to wait for.
 */
#include "vyre/nodes/animation/AnimateColorNode.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Vyre {

template <typename TComponent>
VyreTween* AnimateColorNode::AnimateColorOf(TComponent* component, const NodeFlowData& flowData) {
    const platform::Color goal = GetParameterValue(Model().toColor, flowData);
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;
    // With no duration the goal is set immediately, and the delay is not applied here.
    if (timing.time == 0.0f) {
        component->color = goal;
        return nullptr;
    }
    // Captured before the delay starts, so a colour set by other code during the delay is
    // overwritten by the first update.
    const platform::Color start = component->color;
    platform::Ref<TComponent> handle(component);
    return VyreTween::To(component, 0.0f, 1.0f, timing.time)
        ->SetDelay(timing.delay)
        ->OnUpdate([handle, start, goal](float f) {
            if (TComponent* live = handle.Get()) live->color = platform::Color::Lerp(start, goal, f);
        });
}

VyreTween* AnimateColorNode::AnimateGroupAlpha(platform::Transform* target, const NodeFlowData& flowData) {
    auto* group = target->GetGameObject()->GetComponent<platform::CanvasGroup>();
    if (group == nullptr) return nullptr;
    AnimateColorNodeModel& model = Model();
    const float toAlpha = GetParameterValue(model.toAlpha, flowData);
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;
    const float start = group->alpha;
    const bool relative = model.isToRelative;
    // From a start of 0.25 with toAlpha 0.5, the end is 0.75 when relative and 0.5 when not. The
    // clamp is needed for offsets above all: 0.75 plus 0.5 is held at 1.
    auto alphaAt = [start, toAlpha, relative](float f) {
        const float alpha = relative ? start + f * toAlpha : start + (toAlpha - start) * f;
        return std::clamp(alpha, 0.0f, 1.0f);
    };
    if (timing.time == 0.0f) {
        group->alpha = alphaAt(1.0f);
        return nullptr;
    }
    // As the group may be destroyed before the tween ends, the callback asks the Ref for it on
    // each update.
    platform::Ref<platform::CanvasGroup> handle(group);
    return VyreTween::To(group, 0.0f, 1.0f, timing.time)
        ->SetDelay(timing.delay)
        ->OnUpdate([handle, alphaAt](float f) {
            if (platform::CanvasGroup* live = handle.Get()) live->alpha = alphaAt(f);
        });
}

VyreTween* AnimateColorNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    platform::GameObject* object = target->GetGameObject();
    switch (Model().targetType) {
    case AlphaTargetType::TEXTLABEL: {
        auto* label = object->GetComponent<platform::Text>();
        if (label == nullptr) {
            SetError("No UiLabel component found on target");
            return nullptr;
        }
        return AnimateColorOf(label, flowData);
    }
    case AlphaTargetType::IMAGE: {
        auto* image = object->GetComponent<platform::Image>();
        if (image == nullptr) {
            SetError("No Image component found on target");
            return nullptr;
        }
        return AnimateColorOf(image, flowData);
    }
    case AlphaTargetType::CANVASGROUP:
        return AnimateGroupAlpha(target, flowData);
    case AlphaTargetType::MESHRENDERER:
        break;
    }
    return nullptr;
}

} // namespace Vyre
