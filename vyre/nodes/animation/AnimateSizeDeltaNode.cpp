/*
 * Animates the size delta of a UI rectangle through a Vector2Motion filled in at execution. A
 * target that is not a RectTransform ends the node with an error before any parameter is read.
 */
#include "vyre/nodes/animation/AnimateSizeDeltaNode.h"

#include "vyre/nodes/animation/Vector2Motion.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

namespace Vyre {

VyreTween* AnimateSizeDeltaNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    auto* rect = dynamic_cast<platform::RectTransform*>(target);
    if (rect == nullptr) {
        SetError("Target doesn't contain UiRect");
        return nullptr;
    }
    AnimateSizeDeltaNodeModel& model = Model();
    const glm::vec2 from = GetParameterValue(model.fromSizeDelta, flowData);
    const glm::vec2 to = GetParameterValue(model.toSizeDelta, flowData);
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;

    Vector2Motion motion;
    motion.start = Vector2Motion::StartOf(rect->sizeDelta, model.useFrom, from, model.isFromRelative);
    motion.to = to;
    // The goal is handed over as given, with a flag saying whether it is an offset, so nothing is
    // subtracted here.
    motion.toIsOffset = model.isToRelative;
    motion.easeType = timing.easeType;
    // Null is returned here after the final size is set, so a null result alone does not mean
    // failure.
    if (timing.time == 0.0f) {
        rect->sizeDelta = motion.At(1.0f);
        return nullptr;
    }
    platform::Ref<platform::RectTransform> handle(rect);
    return VyreTween::To(target, 0.0f, 1.0f, timing.time)
        ->SetDelay(timing.delay)
        ->OnUpdate([handle, motion](float f) {
            if (platform::RectTransform* live = handle.Get()) live->sizeDelta = motion.At(f);
        });
}

} // namespace Vyre
