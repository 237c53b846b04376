/*
 * Runs a node's delayed callbacks through its graph's timer list and fails the node for durations
 * that are not finite.
 */
#include "vyre/execution/NodeTimers.h"

#include "vyre/model/NodeBase.h"
#include "vyre/model/VyreGraph.h"

#include <cmath>
#include <fmt/format.h>

namespace Vyre {

TimerHandle* NodeTimers::After(NodeBase& node, float seconds, std::function<void()> callback) {
    VyreGraph* graph = node.Graph();
    // Without a graph there is no list to own a timer. In both cases the callback has already run
    // when After returns, so the caller must be ready for that.
    if (seconds == 0.0f || graph == nullptr) {
        callback();
        return nullptr;
    }
    return graph->Timers().Start(seconds, node.Controller(), std::move(callback));
}

bool NodeTimers::CheckSeconds(NodeBase& node, float seconds, std::string_view setting) {
    if (std::isfinite(seconds)) return true;
    const char* value = std::isnan(seconds) ? "NaN" : (seconds > 0 ? "infinity" : "-infinity");
    node.SetError(fmt::format("{} is not a finite number of seconds ({})", setting, value));
    return false;
}

} // namespace Vyre
