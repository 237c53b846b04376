#pragma once
// The normalised linear blend of two rotations. q and −q are the same rotation: a blend towards a
// quaternion of the opposite sign would pass through zero half-way (and turn the long way round),
// so the goal is flipped onto the start's side first. A blend that still comes out of zero length
// (degenerate input) keeps the start.

#include <glm/gtc/quaternion.hpp>

namespace Vyre {

class QuaternionBlend {
public:
    static glm::quat Nlerp(const glm::quat& from, glm::quat to, float t);
};

} // namespace Vyre
