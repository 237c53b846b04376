/*
 * Translates SDL events into pointer events in canvas units and into flags for the window's own
 * actions. Handle turns mouse and finger events straight into queued downs, moves and ups, while
 * wheel notches just change the stored gesture, whose moves and lift BeginFrame queues over later
 * frames. SetView has to follow each window size change, since every position goes through its
 * mapping. Handle and BeginFrame must be given times from the same clock, because the rest period
 * is the difference between them.
 */
#include "platform/render/SdlInputMapper.h"

#include <SDL.h>

#include <cmath>
#include <glm/trigonometric.hpp>

namespace platform {

void SdlInputMapper::SetView(const ScreenMapping& mapping_, glm::vec2 points_) {
    mapping = mapping_;
    // At least 1 each way, because ToCanvas divides by it.
    points = glm::max(points_, glm::vec2(1.0f));
}

glm::vec2 SdlInputMapper::ToCanvas(glm::vec2 point) const {
    // Event points to pixels, then pixels to canvas units: with 1080 pixels across 540 points, x =
    // 100 becomes pixel 200.
    return mapping.ToCanvas(point * (mapping.pixelSize / points));
}

glm::vec2 SdlInputMapper::FingerToCanvas(float x, float y) const {
    // SDL reports finger positions as fractions of the window, 0 to 1, so the point size plays no
    // part here.
    return mapping.ToCanvas(glm::vec2(x, y) * mapping.pixelSize);
}

// Finds the pointer id a finger already holds; with claim set, a new finger gets the lowest free
// one. The search stops before GESTURE_A, which keeps the last two ids for the wheel gesture.
// Returns -1 when there is none, and callers then ignore the event.
int SdlInputMapper::FingerSlot(std::int64_t finger, bool claim) {
    for (int i = 0; i < GESTURE_A; ++i)
        if (fingerUsed[static_cast<std::size_t>(i)] && fingers[static_cast<std::size_t>(i)] == finger)
            return i;
    if (!claim) return -1;
    // A held mouse button owns pointer 0, so fingers start at 1 meanwhile.
    for (int i = mouseDown ? 1 : 0; i < GESTURE_A; ++i) {
        if (!fingerUsed[static_cast<std::size_t>(i)]) {
            fingerUsed[static_cast<std::size_t>(i)] = true;
            fingers[static_cast<std::size_t>(i)] = finger;
            return i;
        }
    }
    return -1; // more fingers than pointers: the rest are dropped
}

void SdlInputMapper::Handle(const SDL_Event& event, double now, PointerEventQueue& queue, Actions& actions) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        mouse = ToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        // A press while a finger holds pointer 0 is ignored, and as mouseDown stays false, its
        // moves and release queue nothing either.
        if (!mouseDown && !(fingerUsed[0])) {
            mouseDown = true;
            queue.PushDown(0, mouse);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Tracked without a button held as well, since the next wheel gesture is centred here.
        mouse = ToCanvas({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        if (mouseDown) queue.PushMove(0, mouse);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        mouse = ToCanvas({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        if (mouseDown) {
            mouseDown = false;
            queue.PushUp(0, mouse);
        }
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        const SDL_Keymod mods = SDL_GetModState();
        // The precise value carries fractions of a notch from smooth wheels; the whole count
        // stands in when it is zero.
        const float notches =
            event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        if ((mods & KMOD_CTRL) != 0)
            Wheel(notches, false, now, queue);
        else if ((mods & KMOD_SHIFT) != 0)
            Wheel(notches, true, now, queue);
        break;
    }
    case SDL_FINGERDOWN:
        if (int slot = FingerSlot(event.tfinger.fingerId, true); slot >= 0)
            queue.PushDown(slot, FingerToCanvas(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (int slot = FingerSlot(event.tfinger.fingerId, false); slot >= 0)
            queue.PushMove(slot, FingerToCanvas(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (int slot = FingerSlot(event.tfinger.fingerId, false); slot >= 0) {
            queue.PushUp(slot, FingerToCanvas(event.tfinger.x, event.tfinger.y));
            // Freed after the up is queued, so the next finger down can take this id.
            fingerUsed[static_cast<std::size_t>(slot)] = false;
        }
        break;
    case SDL_KEYDOWN:
        // Holding a key down must not flip a toggle again and again.
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_ESCAPE) actions.togglePause = true;
        if (event.key.keysym.sym == SDLK_SPACE) actions.cycleSpeed = true;
        if (event.key.keysym.sym == SDLK_F12) actions.screenshot = true;
        if (event.key.keysym.sym == SDLK_F3) actions.toggleOverlay = true;
        break;
    case SDL_QUIT:
        actions.quit = true;
        break;
    default:
        break;
    }
}

glm::vec2 SdlInputMapper::GesturePoint(bool second) const {
    const float a = glm::radians(gesture.angle);
    // The two touches sit half the spread either side of the centre: at spread 120 and angle 0
    // they are 60 units left and right of it.
    const glm::vec2 half = glm::vec2(std::cos(a), std::sin(a)) * (gesture.spread * 0.5f);
    return second ? gesture.center + half : gesture.center - half;
}

void SdlInputMapper::Wheel(float notches, bool twist, double now, PointerEventQueue& queue) {
    if (notches == 0.0f) return;
    if (!gesture.active) {
        // Starts from the default spread and angle; the centre then stays put until the lift, even
        // if the mouse moves on.
        gesture = Gesture{};
        gesture.active = true;
        gesture.center = mouse;
        queue.PushDown(GESTURE_A, GesturePoint(false));
        queue.PushDown(GESTURE_B, GesturePoint(true));
    }
    // The movement waits for BeginFrame: a touch that moves in the frame it went down shows no
    // movement to the game, so the first notch would be lost.
    if (twist)
        gesture.angle += notches * TWIST_STEP;
    else
        gesture.spread = std::max(10.0f, gesture.spread + notches * PINCH_STEP);
    gesture.lastWheel = now;
    gesture.dirty = true;
}

// Takes one step per frame: first it lets the downs stand, then it sends pending moves, and once
// no notch has come for GESTURE_REST it lifts both touches.
void SdlInputMapper::BeginFrame(double now, PointerEventQueue& queue) {
    if (!gesture.active) return;
    if (!gesture.placed) {
        gesture.placed = true; // the downs are applied by this frame; moves go out from the next
        return;
    }
    // Notches that arrived since the last frame go out as one move. Returning here keeps the lift
    // out of the same frame as a move.
    if (gesture.dirty) {
        queue.PushMove(GESTURE_A, GesturePoint(false));
        queue.PushMove(GESTURE_B, GesturePoint(true));
        gesture.dirty = false;
        return;
    }
    if (now - gesture.lastWheel >= GESTURE_REST) {
        queue.PushUp(GESTURE_A, GesturePoint(false));
        queue.PushUp(GESTURE_B, GesturePoint(true));
        gesture.active = false;
    }
}

} // namespace platform
