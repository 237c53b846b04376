/*
 * Finds transforms by name and schedules one output per match, each with its own copy of the flow
 * whose target is that match. A last timer ends the node. Failures found before scheduling log a
 * warning, mark the node as failed and return without firing or ending.
 */
#include "vyre/nodes/retarget/RetargetAdvancedNode.h"

#include "vyre/controller/VyreController.h"
#include "vyre/execution/NodeTimers.h"
#include "vyre/utils/TransformExtensions.h"

#include "platform/core/Log.h"

namespace Vyre {

using platform::Transform;

void RetargetAdvancedNode::OnExecuteStart(NodeFlowData& flowData) {
    RetargetAdvancedNodeModel& model = Model();
    if (model.target.empty()) {
        platform::Log::Warning("Zero valid retargets found in node {}", Id());
        hasErrorsInExecution = true;
        return;
    }
    if (model.isChild && !flowData.HasAttribute(NodeFlowDataReservedAttributes::TARGET)) {
        platform::Log::Warning("Cannot retarget to a child of null in node {}", Id());
        hasErrorsInExecution = true;
        return;
    }
    Transform* root = nullptr;
    if (VyreController* controller = Controller()) {
        root = controller->GetTransform();
        // Climbs to the topmost ancestor, so the search covers the whole hierarchy the controller
        // sits in.
        if (!model.isChild)
            while (root->GetParent() != nullptr)
                root = root->GetParent();
    }
    std::vector<Transform*> matches;
    if (model.findAll) {
        matches = TransformExtensions::DeepFindAll(root, model.target, false);
    } else if (Transform* match = TransformExtensions::DeepFind(root, model.target, false)) {
        // A single match becomes a list of one, so the scheduling below serves both modes.
        matches.push_back(match);
    }
    if (matches.empty()) {
        platform::Log::Warning("Zero valid retargets found in node {}", Id());
        hasErrorsInExecution = true;
        return;
    }
    // The delay reads no flow attributes: it is evaluated without the flow, each time it is used.
    const NodeFlowData none;
    const std::size_t count = matches.size();
    float delay = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        NodeFlowData copy = flowData;
        // In reverse, three matches are taken at positions 2, 1, 0; the time slots still run
        // forwards.
        copy.SetAttribute(NodeFlowDataReservedAttributes::TARGET,
                          platform::Ref<Transform>(matches[model.inReverse ? count - 1 - i : i]));
        // Each offset is this reading times i, not a running sum of earlier delays.
        delay = GetParameterValue(model.delay, none);
        if (hasErrorsInExecution || !NodeTimers::CheckSeconds(*this, delay, "delay")) return;
        NodeTimers::After(*this, delay * static_cast<float>(i),
                          [this, copy = std::move(copy)] { OnExecuteOutput(0, copy); });
    }
    delay = GetParameterValue(model.delay, none);
    if (hasErrorsInExecution || !NodeTimers::CheckSeconds(*this, delay, "delay")) return;
    // With three matches and a constant delay of 0.5, outputs fire at 0, 0.5 and 1.0 seconds and
    // the node ends at 1.5.
    NodeTimers::After(*this, delay * static_cast<float>(count), [this] { OnExecuteEnd(); });
}

} // namespace Vyre
