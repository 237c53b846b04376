#pragma once
// What the two spawn nodes do with the rect they made: it becomes the flow's target, or an
// attribute of the name the model gives, or nothing. An attribute without a name is the node's
// error (false).

#include "vyre/execution/NodeFlowData.h"
#include "vyre/execution/NodeFlowDataReservedAttributes.h"
#include "vyre/model/NodeBase.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

namespace Vyre {

template <typename Model>
bool PublishSpawned(NodeBase& node, const Model& model, NodeFlowData& flowData,
                    platform::RectTransform* rect) {
    if (model.retargetToSpawned) {
        flowData.SetAttribute(NodeFlowDataReservedAttributes::TARGET,
                              platform::Ref<platform::Transform>(rect));
    } else if (model.createSpawnedAttribute) {
        if (model.spawnedAttributeName.empty()) {
            node.SetError("Attribute name cannot be empty");
            return false;
        }
        flowData.SetAttribute(model.spawnedAttributeName, platform::Ref<platform::RectTransform>(rect));
    }
    return true;
}

} // namespace Vyre
