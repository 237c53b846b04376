/*
 * Blends component by component, then divides by the length to return a unit quaternion.
 */
#include "vyre/nodes/animation/QuaternionBlend.h"

#include <cmath>

namespace Vyre {

glm::quat QuaternionBlend::Nlerp(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat blend = from * (1.0f - t) + to * t;
    const float length = glm::length(blend);
    // The negated comparison also catches NaN, which fails every ordering test.
    if (!(length > 1e-6f) || !std::isfinite(length)) return from;
    return blend / length;
}

} // namespace Vyre
