#pragma once
// Draws a named sprite (SpriteLibrary) at its object's position in the world, as the main
// camera sees it. FLAT lies on the ground and turns with the object's heading about the world's
// up axis (a top-down picture: the object's tilt does not stand it on edge);
// UPRIGHT faces the camera and stands on the object's position (bottom centre), like a figure.
// `size` is in world units and grows with the object's scale; `offset` lifts or shifts the
// picture without moving the object (a flying enemy drawn above its path). Higher sortingOrder
// draws later; equal orders draw far to near.

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace platform {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() {}
    enum class Orientation { FLAT, UPRIGHT };

    std::string sprite;           // empty draws a plain rectangle of the colour
    Color color = Color::White(); // multiplies the sprite
    glm::vec2 size{1.0f, 1.0f};
    Orientation orientation = Orientation::UPRIGHT;
    glm::vec3 offset{0.0f};
    int sortingOrder = 0;
    bool flipX = false;

    RTTR_ENABLE(Component)
};

} // namespace platform
