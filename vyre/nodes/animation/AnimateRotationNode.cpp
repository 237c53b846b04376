/*
 * Turns the rotation settings into one tween over a blend factor. Parameters and timing are read
 * first, then both end rotations are fixed as quaternions, and every update blends between them.
 * Since the ends are settled at execution, a turn made during the delay does not shift the start.
 */
#include "vyre/nodes/animation/AnimateRotationNode.h"

#include "vyre/nodes/animation/QuaternionBlend.h"

#include "platform/core/Ref.h"
#include "platform/math/MathUtils.h"

#include <algorithm>

namespace Vyre {

VyreTween* AnimateRotationNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    AnimateRotationNodeModel& model = Model();
    glm::vec3 from = GetParameterValue(model.fromRotation, flowData);
    const glm::vec3 to = GetParameterValue(model.toRotation, flowData);
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;

    glm::quat start = target->GetRotation();
    if (model.useFrom) {
        // Angles above 180 become their negative equal: 270 turns into -90.
        for (int axis = 0; axis < 3; ++axis)
            if (from[axis] > 180.0f) from[axis] -= 360.0f;
        const glm::quat given = platform::math::EulerToQuat(from);
        start = model.isFromRelative ? start * given : given;
    }
    glm::quat goal = platform::math::EulerToQuat(to);
    // Factor order matters: a relative start turns about the target's own axes, a relative goal
    // about the outer ones.
    if (model.isToRelative) goal = goal * start;
    const EaseType ease = timing.easeType;
    auto apply = [start, goal, ease](platform::Transform& transform, float f) {
        // The curve is applied here, so the tween gets no SetEase; both together would shape it
        // twice.
        const float t = std::clamp(VyreTween::EaseValue(0.0f, 1.0f, f, ease), 0.0f, 1.0f);
        transform.SetLocalRotation(QuaternionBlend::Nlerp(start, goal, t));
    };
    if (timing.time == 0.0f) {
        apply(*target, 1.0f);
        return nullptr;
    }
    platform::Ref<platform::Transform> handle(target);
    return VyreTween::To(target, 0.0f, 1.0f, timing.time)
        ->SetDelay(timing.delay)
        ->OnUpdate([handle, apply](float f) {
            if (platform::Transform* live = handle.Get()) apply(*live, f);
        });
}

} // namespace Vyre
