#pragma once
// The tween pool's first-in-first-out queue: a ring over one growable array. A node-based queue
// frees and allocates blocks as tweens cycle through it; this one allocates only when the pool
// grows past anything it held before, so a steady stream of animations allocates nothing.

#include <cstddef>
#include <vector>

namespace Vyre {

class VyreTween;

class TweenQueue {
public:
    bool Empty() const { return count == 0; }
    std::size_t Size() const { return count; }
    VyreTween* Front() const { return slots[head]; }
    void PopFront() {
        head = (head + 1) % slots.size();
        --count;
    }
    void PushBack(VyreTween* tween) {
        if (count == slots.size()) Grow();
        slots[(head + count) % slots.size()] = tween;
        ++count;
    }
    void Clear() {
        head = 0;
        count = 0;
    }

private:
    void Grow() {
        std::vector<VyreTween*> grown(slots.empty() ? 64 : slots.size() * 2, nullptr);
        for (std::size_t i = 0; i < count; ++i)
            grown[i] = slots[(head + i) % slots.size()];
        slots.swap(grown);
        head = 0;
    }

    std::vector<VyreTween*> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

} // namespace Vyre
