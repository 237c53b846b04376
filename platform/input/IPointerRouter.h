#pragma once
// Where applied pointer events go beyond the polled state: the UI and physics event system
// implements this to find the objects under a pointer. Window events and automation gestures
// both reach objects through it, so a test that taps a button exercises the player's path.

#include <glm/vec2.hpp>

namespace platform {

class IPointerRouter {
public:
    virtual ~IPointerRouter() = default;
    // Positions are screen points in canvas units (origin bottom left, y up). Pointer 0 is the
    // mouse or the first finger. Called in the input phase, after Input's state took the event,
    // so a router that polls Input sees the pointer already down (or up).
    virtual void OnPointerDown(glm::vec2 position, int pointerId) = 0;
    virtual void OnPointerMove(glm::vec2 position, int pointerId) = 0;
    virtual void OnPointerUp(glm::vec2 position, int pointerId) = 0;
};

} // namespace platform
