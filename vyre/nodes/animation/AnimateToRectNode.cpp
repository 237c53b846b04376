/*
 * Moves one UI rectangle towards another, with the goal looked up by id through the controller.
 * AnimateOnTarget resolves and checks both rectangles, records the target's starting values in a
 * RectMotion and lets a tween call Apply. The starting values stay fixed while the goal's are read
 * afresh on each step.
 */
#include "vyre/nodes/animation/AnimateToRectNode.h"

#include "vyre/controller/VyreController.h"
#include "vyre/nodes/animation/QuaternionBlend.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectMapping.h"

#include <algorithm>

namespace Vyre {

namespace {

// Both ends are held as Refs and the rest by value, so the copy inside the tween callback does not
// depend on the node or its model.
struct RectMotion {
    platform::Ref<platform::RectTransform> target;
    platform::Ref<platform::RectTransform> goal;
    glm::vec2 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startScale{1.0f};
    bool position = false, rotation = false, scale = false;
    EaseType easeType = EaseType::LINEAR;

    // Both ends are read every step: either may be gone by now.
    void Apply(float f) const {
        platform::RectTransform* self = target.Get();
        platform::RectTransform* towards = goal.Get();
        if (self == nullptr || towards == nullptr) return;
        if (position) {
            // The goal position is mapped on each step. With a linear curve, a start of 0 and a
            // goal of 100, f = 0.5 gives 50; if the goal has moved to 200 by then, it gives 100.
            const glm::vec2 to = platform::RectMapping::FromToUiRect(*towards, *self);
            self->anchoredPosition = {VyreTween::EaseValue(startPosition.x, to.x, f, easeType),
                                      VyreTween::EaseValue(startPosition.y, to.y, f, easeType)};
        }
        // The curve shapes the position only; rotation and scale follow f directly.
        if (rotation)
            self->SetLocalRotation(QuaternionBlend::Nlerp(startRotation, towards->GetLocalRotation(), f));
        if (scale) {
            // Keeps the scale between its two ends: from 1 to 3, f = 0.25 gives 1.5.
            const float t = std::clamp(f, 0.0f, 1.0f);
            self->SetLocalScale(startScale + (towards->GetLocalScale() - startScale) * t);
        }
    }
};

} // namespace

// A reference may name a transform, a scene object or a component, and each leads to a transform.
// A missing controller, an empty id, an invalid reference or another kind of object gives null.
platform::Transform* AnimateToRectNode::ResolveTowards() {
    VyreController* controller = Controller();
    AnimateToRectNodeModel& model = Model();
    if (controller == nullptr || model.toTarget.empty()) return nullptr;
    bool valid = false;
    platform::Object* object = controller->GetReferenceValue(model.toTarget, valid);
    if (!valid || object == nullptr) return nullptr;
    if (auto* transform = dynamic_cast<platform::Transform*>(object)) return transform;
    if (auto* gameObject = dynamic_cast<platform::GameObject*>(object)) return gameObject->GetTransform();
    if (auto* component = dynamic_cast<platform::Component*>(object)) return component->GetTransform();
    return nullptr;
}

VyreTween* AnimateToRectNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    auto* rect = dynamic_cast<platform::RectTransform*>(target);
    if (rect == nullptr) {
        SetError("No UiRect component found on target");
        return nullptr;
    }
    platform::Transform* towards = ResolveTowards();
    if (towards == nullptr) {
        SetError("Towards not defined in node " + Id());
        return nullptr;
    }
    auto* goal = dynamic_cast<platform::RectTransform*>(towards);
    if (goal == nullptr) {
        SetError("No UiRect component found on towards");
        return nullptr;
    }
    AnimateToRectNodeModel& model = Model();
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;

    RectMotion motion;
    motion.target = rect;
    motion.goal = goal;
    motion.startPosition = rect->anchoredPosition;
    motion.startRotation = rect->GetLocalRotation();
    motion.startScale = rect->GetLocalScale();
    // With all three flags off the tween still runs its full time but changes nothing.
    motion.position = model.useToPosition;
    motion.rotation = model.useToRotation;
    motion.scale = model.useToScale;
    motion.easeType = timing.easeType;
    if (timing.time == 0.0f) {
        motion.Apply(1.0f);
        return nullptr;
    }
    return VyreTween::To(target, 0.0f, 1.0f, timing.time)
        ->SetDelay(timing.delay)
        ->OnUpdate([motion](float f) { motion.Apply(f); });
}

} // namespace Vyre
