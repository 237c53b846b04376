/*
 * Computes a scale motion once, when the node executes, and replays it from a tween's updates. The
 * motion is copied into the callback, so later edits to the model leave a running animation alone.
 */
#include "vyre/nodes/animation/AnimateScaleNode.h"

#include "platform/core/Ref.h"

namespace Vyre {

namespace {

// A start and a signed change per axis; easing runs from 0 to the change and the start is added
// afterwards.
struct ScaleMotion {
    glm::vec3 start{1.0f};
    glm::vec3 change{0.0f};
    EaseType easeType = EaseType::LINEAR;

    glm::vec3 At(float f) const {
        return start + glm::vec3(VyreTween::EaseValue(0.0f, change.x, f, easeType),
                                 VyreTween::EaseValue(0.0f, change.y, f, easeType),
                                 VyreTween::EaseValue(0.0f, change.z, f, easeType));
    }
};

} // namespace

VyreTween* AnimateScaleNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    AnimateScaleNodeModel& model = Model();
    const glm::vec3 from = GetParameterValue(model.fromScale, flowData);
    const glm::vec3 to = GetParameterValue(model.toScale, flowData);
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;

    ScaleMotion motion;
    const glm::vec3 current = target->GetLocalScale();
    motion.start = !model.useFrom ? current : model.isFromRelative ? current + from : from;
    // With a start of 2 and toScale 3, relative gives a change of 3 and ends at 5, absolute gives
    // 1 and ends at 3.
    motion.change = model.isToRelative ? to : to - motion.start;
    motion.easeType = timing.easeType;
    if (timing.time == 0.0f) {
        target->SetLocalScale(motion.At(1.0f));
        return nullptr;
    }
    platform::Ref<platform::Transform> handle(target);
    return VyreTween::To(target, 0.0f, 1.0f, timing.time)
        ->SetDelay(timing.delay)
        ->OnUpdate([handle, motion](float f) {
            if (platform::Transform* live = handle.Get()) live->SetLocalScale(motion.At(f));
        });
}

} // namespace Vyre
