/*
 * Instantiates the model's template, positions the instance and publishes its rectangle for later
 * nodes. A missing template skips straight to the normal end, while an instance without a
 * rectangle or a failed publication stops the flow.
 */
#include "vyre/nodes/ui/SpawnUITemplateNode.h"

#include "vyre/nodes/ui/SpawnedOutput.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"

namespace Vyre {

void SpawnUITemplateNode::OnExecuteStart(NodeFlowData& flowData) {
    SpawnUITemplateNodeModel& model = Model();
    if (model.uiTemplate != nullptr) {
        platform::Transform* parent = model.setTargetAsParent ? flowData.GetTarget() : nullptr;
        platform::GameObject* spawned =
            platform::Instantiate(model.uiTemplate, parent != nullptr ? parent->GetGameObject() : nullptr);
        platform::RectTransform* rect = spawned != nullptr ? spawned->GetRectTransform() : nullptr;
        if (rect == nullptr) {
            // The instance already exists at this point, so it is removed again before the error
            // is set.
            if (spawned != nullptr) platform::Destroy(spawned);
            SetError("Template " + model.uiTemplate->Path() + " has no UI rectangle at its root");
            return;
        }
        // Evaluated on the parameter itself, not through the node's GetParameterValue, so that a
        // failure can be read from the parameter and only logged.
        const glm::vec2 position = model.position.GetValue(&ParameterResolver(), &flowData);
        if (model.position.isExpression && model.position.hasErrorInEvaluation)
            platform::Log::Warning("{} on node {}", model.position.errorMessage, Id());
        else
            rect->anchoredPosition = position;
        if (!PublishSpawned(*this, model, flowData, rect)) return;
    }
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
