#pragma once
// What a graph needs of a tween its nodes started: whom it animates, and a way to kill it without
// completing it. The tween engine's tweens implement it.
//
// Tween objects are recycled, so a graph never keeps a bare pointer: it keeps an ActiveTweenHandle,
// which remembers which hand-out of the object it meant and reads as gone once the object serves
// somebody else.

#include <cstdint>

namespace Vyre {

class IActiveTween {
public:
    virtual ~IActiveTween() = default;
    // The object animated (compared by identity), null when none.
    virtual const void* GetTweenTarget() const = 0;
    // Stops at once: no final update, no completion callback.
    virtual void Kill() = 0;
    // Counts the hand-outs of this object; changes each time it is recycled.
    virtual std::uint32_t GetGeneration() const = 0;
};

struct ActiveTweenHandle {
    IActiveTween* tween = nullptr;
    std::uint32_t generation = 0;

    ActiveTweenHandle() = default;
    explicit ActiveTweenHandle(IActiveTween* value)
        : tween(value), generation(value != nullptr ? value->GetGeneration() : 0) {}
    // Still the hand-out this handle was made for.
    bool IsLive() const { return tween != nullptr && tween->GetGeneration() == generation; }
    bool Designates(const IActiveTween* other) const { return tween == other && IsLive(); }
};

} // namespace Vyre
