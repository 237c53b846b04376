#pragma once
// Timers started by nodes: a timer tween owned by the node's graph instance, whose target is the
// graph's controller, so it dies with the graph and never calls into a destroyed one.

#include "vyre/execution/TimerHandle.h"

#include <functional>
#include <string_view>

namespace Vyre {

class NodeBase;

class NodeTimers {
public:
    // Runs `callback` after `seconds`; a duration of 0 runs it at once (the result is then null).
    static TimerHandle* After(NodeBase& node, float seconds, std::function<void()> callback);
    // A duration that is infinite or not a number would never complete: it fails the node with
    // "<setting> is not a finite number of seconds (NaN|infinity|-infinity)".
    static bool CheckSeconds(NodeBase& node, float seconds, std::string_view setting);
};

} // namespace Vyre
