#include "platform/input/PointerEventQueue.h"

#include <array>
#include <cmath>
#include <string>

namespace platform {

PointerEventQueue::PointerEventQueue() {
    // A busy frame of finger moves fits without growing.
    pending.reserve(64);
    deferred.reserve(64);
}

Status PointerEventQueue::Push(const PointerEvent& event) {
    if (event.pointerId < 0 || event.pointerId >= MAX_POINTERS)
        return MakeError("pointer id " + std::to_string(event.pointerId) + " is out of range (0 to " +
                         std::to_string(MAX_POINTERS - 1) + ")");
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y))
        return MakeError("pointer position is not a finite point");
    pending.push_back(event);
    return {};
}

void PointerEventQueue::TakeFrame(std::vector<PointerEvent>& frame) {
    frame.clear();
    deferred.clear();
    std::array<bool, MAX_POINTERS> changed{};
    std::array<bool, MAX_POINTERS> held{};
    for (const PointerEvent& e : pending) {
        const auto id = static_cast<std::size_t>(e.pointerId);
        // Once one event of a pointer waits, all its later ones wait too, or a move meant for
        // after the release would be applied while the pointer is still down.
        if (held[id]) {
            deferred.push_back(e);
            continue;
        }
        if (e.type != PointerEventType::MOVE) {
            if (changed[id]) {
                held[id] = true;
                deferred.push_back(e);
                continue;
            }
            changed[id] = true;
        }
        frame.push_back(e);
    }
    pending.swap(deferred);
    deferred.clear();
}

} // namespace platform
