#pragma once
// The retarget step: the transform a retargeting node acts on, from the flow's target, a name or
// path, a scene reference or an expression. Failures are reported on the node (and it is marked
// failed); the result is then null.

#include "vyre/execution/NodeFlowData.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <string_view>

namespace Vyre {

class NodeBase;
class VyreController;

class RetargetStep {
public:
    static platform::Transform* Resolve(NodeBase& node, RetargetNodeModelBase& model, NodeFlowData& flowData);
    // The transform of a transform, a scene object or a component; null for anything else.
    static platform::Transform* TransformOf(platform::Object* object);
    // A reference-table entry of the node's controller as a transform; null when absent.
    static platform::Transform* ResolveReference(const VyreController* controller, std::string_view id);
};

} // namespace Vyre
