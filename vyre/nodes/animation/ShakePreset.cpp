/*
 * Execute builds a tween from 0 to 1 whose update callback turns progress into a sideways offset
 * through OffsetAt. Each update writes the captured start plus the offset instead of adding to the
 * current position, so offsets do not pile up.
 */
#include "vyre/nodes/animation/ShakePreset.h"

#include "vyre/tween/VyreTween.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Vyre {

float ShakePreset::OffsetAt(float f) const {
    // The sine of whole turns is not exactly 0 in floating point, so the end returns 0 outright.
    if (f >= 1.0f) return 0.0f;
    // With shakeCount 5, strength 2 and fade, f = 0.05 gives sin(pi/2) = 1, then 1 * 2 * 0.95 =
    // 1.9.
    const float swing = std::sin(f * static_cast<float>(shakeCount) * glm::two_pi<float>());
    return swing * shakeStrength * (fade ? 1.0f - f : 1.0f);
}

VyreTween* ShakePreset::Execute(platform::Transform* transform, float duration, float delay,
                                EaseType easeType) {
    if (transform == nullptr || duration == 0.0f || shakeCount == 0 || shakeStrength == 0.0f) return nullptr;
    platform::Ref<platform::Transform> handle(transform);
    // The callback runs after this call has returned, so it captures a copy of the settings and
    // not this.
    const ShakePreset shape = *this;
    auto* rect = dynamic_cast<platform::RectTransform*>(transform);
    const glm::vec2 anchored = rect != nullptr ? rect->anchoredPosition : glm::vec2(0.0f);
    const glm::vec3 local = transform->GetLocalPosition();
    return VyreTween::To(transform, 0.0f, 1.0f, duration)
        ->SetDelay(delay)
        ->SetEase(easeType)
        ->OnUpdate([handle, shape, anchored, local, isRect = rect != nullptr](float f) {
            platform::Transform* live = handle.Get();
            if (live == nullptr) return;
            const float offset = shape.OffsetAt(f);
            if (isRect)
                static_cast<platform::RectTransform*>(live)->anchoredPosition =
                    anchored + glm::vec2(offset, 0.0f);
            else
                live->SetLocalPosition(local + glm::vec3(offset, 0.0f, 0.0f));
        });
}

} // namespace Vyre
