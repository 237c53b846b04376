/*
 * Moves a UI rectangle by a tween, or puts it at the end position at once when the time is zero.
 * Start, goal and timing are read once, when the node runs; after that the tween supplies a factor
 * between 0 and 1, and Vector2Motion turns it into a position.
 */
#include "vyre/nodes/animation/AnimateAnchoredPositionNode.h"

#include "vyre/nodes/animation/Vector2Motion.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

namespace Vyre {

VyreTween* AnimateAnchoredPositionNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    auto* rect = dynamic_cast<platform::RectTransform*>(target);
    if (rect == nullptr) {
        SetError("No UiRect component found on target");
        return nullptr;
    }
    AnimateAnchoredPositionNodeModel& model = Model();
    const glm::vec2 from = GetParameterValue(model.fromPosition, flowData);
    const glm::vec2 to = GetParameterValue(model.toPosition, flowData);
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;

    Vector2Motion motion;
    motion.start = Vector2Motion::StartOf(rect->anchoredPosition, model.useFrom, from, model.isFromRelative);
    motion.to = to;
    motion.toIsOffset = model.isToRelative;
    motion.easeType = timing.easeType;
    if (timing.time == 0.0f) {
        rect->anchoredPosition = motion.At(1.0f);
        return nullptr;
    }
    // The rectangle can be destroyed while the tween runs, so the callback holds a Ref instead of
    // the raw pointer and writes nothing once Get returns null.
    platform::Ref<platform::RectTransform> handle(rect);
    return VyreTween::To(target, 0.0f, 1.0f, timing.time)
        ->SetDelay(timing.delay)
        ->OnUpdate([handle, motion](float f) {
            if (platform::RectTransform* live = handle.Get()) live->anchoredPosition = motion.At(f);
        });
}

} // namespace Vyre
