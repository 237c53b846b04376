#pragma once
// Raw pointer events waiting for the next frames. The window backend and the automation console
// push them at any time; the input phase takes one frame's worth at a time.
//
// One frame's worth: every event in arrival order, except that each pointer changes state (down
// or up) at most once per frame. The second state change of a pointer, and every later event of
// that pointer, waits for the next frame. So a click whose down and up arrive between two frames
// is still seen down in one frame and up in the next, and never lost.

#include "platform/core/Result.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace platform {

enum class PointerEventType { DOWN, MOVE, UP };

struct PointerEvent {
    PointerEventType type = PointerEventType::MOVE;
    int pointerId = 0;     // 0: the mouse or the first finger
    glm::vec2 position{0}; // screen point in canvas units, origin bottom left, y up
};

class PointerEventQueue {
public:
    // Pointer ids are 0 .. MAX_POINTERS-1; a backend with more fingers than that drops the rest.
    static constexpr int MAX_POINTERS = 10;

    PointerEventQueue();

    // Fails (and queues nothing) for a pointer id out of range or a position that is not finite.
    Status Push(const PointerEvent& event);
    void PushDown(int pointerId, glm::vec2 position) {
        (void)Push({PointerEventType::DOWN, pointerId, position});
    }
    void PushMove(int pointerId, glm::vec2 position) {
        (void)Push({PointerEventType::MOVE, pointerId, position});
    }
    void PushUp(int pointerId, glm::vec2 position) {
        (void)Push({PointerEventType::UP, pointerId, position});
    }

    // Moves the next frame's events into `frame` (cleared first) and keeps the rest, in order.
    void TakeFrame(std::vector<PointerEvent>& frame);

    std::size_t Size() const { return pending.size(); }
    bool Empty() const { return pending.empty(); }
    void Clear() { pending.clear(); }

private:
    std::vector<PointerEvent> pending;
    std::vector<PointerEvent> deferred; // scratch for TakeFrame, kept for its capacity
};

} // namespace platform
