#pragma once
// The ways a flow's data starts.

#include "vyre/execution/NodeFlowData.h"

namespace Vyre {

class NodeFlowDataFactory {
public:
    static NodeFlowData Create() { return {}; }
    // Holding "target" = target.
    static NodeFlowData Create(platform::Transform* target);
};

} // namespace Vyre
