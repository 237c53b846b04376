#pragma once
// What a pointer handler is told about one pointer's gesture: where it is, where it was pressed,
// which objects took the press and the drag, and what lies under it now. The event system keeps
// one per pointer and refreshes the object fields before every call, so a handler never sees an
// object that was destroyed since (it reads null instead).

#include "platform/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;

// What a pointer ray found: a UI element (worldPosition is then the screen point, distance 0) or
// a collider's object (the world point where the camera ray met it).
struct RaycastResult {
    GameObject* gameObject = nullptr;
    glm::vec3 worldPosition{0};
    float distance = 0;

    bool IsValid() const { return gameObject != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0}; // screen point, canvas units, origin bottom left
    glm::vec2 delta{0};    // movement since the previous event of this pointer
    glm::vec2 pressPosition{0};
    GameObject* pointerPress = nullptr; // the object that took the press (its down or click handler)
    GameObject* pointerDrag = nullptr;  // the object that takes the drag
    GameObject* pointerEnter = nullptr; // the object under the pointer at the current event
    bool dragging = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }

private:
    friend class EventSystem;
    // Refreshes the raw object fields from the handles that own the truth.
    void Sync() {
        pointerPress = pressRef.Get();
        pointerDrag = dragRef.Get();
        pointerEnter = enterRef.Get();
        pointerCurrentRaycast.gameObject = currentRef.Get();
        pointerPressRaycast.gameObject = pressRaycastRef.Get();
    }

    Ref<GameObject> pressRef, dragRef, enterRef, currentRef, pressRaycastRef;
    bool pressed = false;
    bool eligibleForClick = false;
};

} // namespace platform
