#pragma once
// The timer tweens one graph instance started (delays, loop steps, fan-out steps). Their
// callbacks run node code of that graph, so none may outlive it: the controller kills them all
// when it is destroyed, and the list kills what is left when the graph instance goes away.
// Killing never completes a timer.

#include "vyre/execution/TimerHandle.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vyre {

class GraphTimers {
public:
    GraphTimers() = default;
    GraphTimers(const GraphTimers&) = delete;
    GraphTimers& operator=(const GraphTimers&) = delete;
    ~GraphTimers() { KillAll(); }

    // Runs `callback` after `seconds` (> 0) unless killed first. The handle stays valid until the
    // next Start after it is done, or KillAll.
    TimerHandle* Start(float seconds, const void* target, std::function<void()> callback);
    void KillAll();
    // Timers still waiting.
    std::size_t Pending() const;

private:
    std::vector<std::unique_ptr<TimerHandle>> _timers;
};

} // namespace Vyre
