#pragma once
// The two-finger gesture of the current frame, read from the touches: how far the line between
// the fingers turned (degrees, scaled by pinchTurnRatio) and how much the fingers' distance
// changed (screen units). Values are recomputed on demand and are 0 unless exactly two fingers
// are down and one of them moved.

#include <glm/vec2.hpp>

namespace game {

class DetectTouchMovement {
public:
    static constexpr float pinchTurnRatio = 1.5707963705062866f;
    static constexpr float minTurnAngle = 0.0f;
    static constexpr float pinchRatio = 1.0f;
    static constexpr float minPinchDistance = 0.0f;
    static constexpr float panRatio = 1.0f;
    static constexpr float minPanDistance = 0.0f;

    static inline float turnAngleDelta = 0.0f;
    static inline float turnAngle = 0.0f;
    static inline float pinchDistanceDelta = 0.0f;
    static inline float pinchDistance = 0.0f;

    static void Calculate();
    // Direction of the line from pos1 to pos2, in degrees from 0 to 360.
    static float Angle(glm::vec2 pos1, glm::vec2 pos2);
};

} // namespace game
