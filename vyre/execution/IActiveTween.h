#pragma once
// What a graph needs of a tween its nodes started: whom it animates, and a way to kill it without
// completing it. The tween engine's tweens implement it.

namespace Vyre {

class IActiveTween {
public:
    virtual ~IActiveTween() = default;
    // The object animated (compared by identity), null when none.
    virtual const void* GetTweenTarget() const = 0;
    // Stops at once: no final update, no completion callback.
    virtual void Kill() = 0;
};

} // namespace Vyre
