#pragma once
// A code listener of a named event: a shared callable, so that adding the same listener twice can
// be told from adding two listeners (callables themselves do not compare).

#include <functional>
#include <memory>

namespace Vyre {

class NodeFlowData;

using FlowCallback = std::function<void(NodeFlowData&)>;
using FlowListener = std::shared_ptr<const FlowCallback>;

inline FlowListener MakeFlowListener(FlowCallback callback) {
    return std::make_shared<const FlowCallback>(std::move(callback));
}

} // namespace Vyre
