#pragma once
// A graph's hold on one timer tween. The tween engine recycles tween objects the moment they
// complete or are killed, so the handle remembers which hand-out was its own and touches the
// tween only while that one is still running. It is the active-tween entry a delay registers
// with its graph, so a graph stop kills it like any animation.

#include "vyre/execution/IActiveTween.h"

#include <cstdint>

namespace Vyre {

class VyreTween;

class TimerHandle : public IActiveTween {
public:
    explicit TimerHandle(const void* target) : _target(target) {}

    void Attach(VyreTween* tween);
    // Fired or killed: the tween is no longer ours.
    bool IsDone() const { return _done; }
    void MarkDone() { _done = true; }

    const void* GetTweenTarget() const override { return _target; }
    void Kill() override;
    // A handle serves one timer for its whole life (a new timer gets a new handle).
    std::uint32_t GetGeneration() const override { return 0; }

private:
    const void* _target;
    VyreTween* _tween = nullptr;
    std::uint32_t _generation = 0;
    bool _done = false;
};

} // namespace Vyre
