#pragma once
// The pointer state game code polls, one frame at a time. Raw events queued in Events() (by the
// window backend or the automation console) are applied in the world's input phase, before any
// Start or Update of the frame, and each applied event is handed to the pointer router too.
//
// Pointer 0 is the mouse and also the first finger: it reads through the mouse calls and as a
// touch, so code written for either sees every tap, whoever made it. Positions are screen points
// in canvas units (origin bottom left, y up), the units of RectTransform world rectangles.

#include "platform/input/IPointerRouter.h"
#include "platform/input/PointerEventQueue.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class World;

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0}; // movement during this frame; zero in the frame it began
    TouchPhase phase = TouchPhase::STATIONARY;
};

class Input {
public:
    static constexpr int MAX_POINTERS = PointerEventQueue::MAX_POINTERS;

    // Applies queued events in the world's input phase from the next frame on. Calling it again
    // for the same world does nothing. Tearing the world down uninstalls it and forgets the
    // pointer state, the queued events and the router, so the next world starts clean.
    static void Install(World& world);
    static bool IsInstalled();

    static PointerEventQueue& Events();

    // Only button 0 exists: the primary pointer.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button); // only in the frame it went down
    static bool GetMouseButtonUp(int button);   // only in the frame it went up
    // Of pointer 0, pressed or not; z is 0 (a screen point has no depth).
    static glm::vec3 MousePosition();

    // Pointers down this frame, and those that went up this frame (phase ENDED), in the order
    // they went down.
    static int TouchCount();
    // An index out of range gives a touch with fingerId -1.
    static Touch GetTouch(int index);

    // Not owned; null for none. A router that goes away first sets null.
    static void SetPointerRouter(IPointerRouter* router);
    static IPointerRouter* PointerRouter();

private:
    static void ApplyFrame();
    static void Reset();
    friend class InputInstallation;
};

} // namespace platform
