#pragma once
// Turns SDL window events into the game's pointer events and the window's own actions.
//
// The left mouse button is pointer 0 (press, drag, release); fingers take the free pointer ids
// from 0 up (mouse events SDL makes from touches are ignored, the touches count). Ctrl + wheel
// pinches and Shift + wheel twists: two touches (the last two pointer ids) are put down around
// the mouse and moved apart or around each other on the next frames, then lifted once the wheel
// rests for GESTURE_REST seconds, so the game sees a real two-finger gesture. Keys: Esc pauses,
// Space cycles fast-forward, F3 shows the frame overlay, F12 takes a screenshot.

#include "platform/input/PointerEventQueue.h"
#include "platform/render/ScreenMapping.h"

#include <array>
#include <cstdint>

union SDL_Event;

namespace platform {

class SdlInputMapper {
public:
    static constexpr float PINCH_STEP = 0.5f;       // canvas units of finger spread per wheel notch
    static constexpr float TWIST_STEP = 2.0f;       // degrees per wheel notch
    static constexpr float GESTURE_SPREAD = 120.0f; // canvas units between the two fingers
    static constexpr double GESTURE_REST = 0.3;     // seconds
    static constexpr int GESTURE_A = PointerEventQueue::MAX_POINTERS - 2;
    static constexpr int GESTURE_B = PointerEventQueue::MAX_POINTERS - 1;

    struct Actions {
        bool togglePause = false;
        bool cycleSpeed = false;
        bool screenshot = false;
        bool toggleOverlay = false;
        bool quit = false;
    };

    // `points` is the window size in SDL's event coordinates (they differ from pixels on HiDPI
    // screens); the mapping goes from pixels to canvas units.
    void SetView(const ScreenMapping& mapping, glm::vec2 points);
    // Queues pointer events; sets the window's actions it asks for. `now` in seconds.
    void Handle(const SDL_Event& event, double now, PointerEventQueue& queue, Actions& actions);
    // Once per rendered frame, before the frame's steps: moves and lifts the wheel gesture.
    void BeginFrame(double now, PointerEventQueue& queue);

    bool GestureActive() const { return gesture.active; }

private:
    struct Gesture {
        bool active = false;
        bool placed = false; // its downs went out in an earlier frame
        glm::vec2 center{0.0f};
        float spread = GESTURE_SPREAD;
        float angle = 0.0f; // degrees
        double lastWheel = 0.0;
        bool dirty = false;
    };

    glm::vec2 ToCanvas(glm::vec2 point) const;
    glm::vec2 FingerToCanvas(float x, float y) const;
    int FingerSlot(std::int64_t finger, bool claim);
    void Wheel(float notches, bool twist, double now, PointerEventQueue& queue);
    glm::vec2 GesturePoint(bool second) const;

    ScreenMapping mapping;
    glm::vec2 points{ScreenMapping::REFERENCE_CANVAS};
    glm::vec2 mouse{0.0f};
    bool mouseDown = false;
    std::array<std::int64_t, PointerEventQueue::MAX_POINTERS> fingers{};
    std::array<bool, PointerEventQueue::MAX_POINTERS> fingerUsed{};
    Gesture gesture;
};

} // namespace platform
