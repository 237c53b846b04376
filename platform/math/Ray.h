#pragma once
// A half line in world space, e.g. from the camera through a point of the screen.

#include <glm/vec3.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length when made by the engine

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace platform
