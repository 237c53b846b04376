/*
 * Destroys the target's object, at once only if the controller does not sit on or below it, then
 * ends the node and passes the flow on.
 */
#include "vyre/nodes/ui/DestroyNode.h"

#include "vyre/controller/VyreController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Vyre {
namespace {

// Climbs from the controller's transform to the root; meeting `target` on the way means the graph
// would go with it.
bool HoldsRunningGraph(const platform::Transform* target, const VyreController* controller) {
    if (controller == nullptr) return false;
    for (const platform::Transform* at = controller->GetTransform(); at != nullptr; at = at->GetParent())
        if (at == target) return true;
    return false;
}

} // namespace

void DestroyNode::ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    platform::GameObject* object = target->GetGameObject();
    if (object->IsDestroying()) return; // already on its way out: the flow stops here
    if (Model().immediate && !HoldsRunningGraph(target, Controller()))
        platform::DestroyImmediate(object);
    else
        platform::Destroy(object);
    // `target` and `object` may be gone by now, so use neither from here on.
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
