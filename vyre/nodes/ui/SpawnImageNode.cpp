/*
 * Builds an object with an image component from evaluated parameters, optionally places it under
 * the flow's target, and publishes its rectangle before the flow continues.
 */
#include "vyre/nodes/ui/SpawnImageNode.h"

#include "vyre/nodes/ui/SpawnedOutput.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"

namespace Vyre {

void SpawnImageNode::OnExecuteStart(NodeFlowData& flowData) {
    SpawnImageNodeModel& model = Model();
    const std::string sprite = GetParameterValue(model.sprite, flowData);
    const glm::vec2 position = GetParameterValue(model.position, flowData);
    // Both parameters are evaluated before anything is created, so a failing one leaves no
    // half-made object in the scene.
    if (hasErrorsInExecution) return;
    platform::Transform* parent = flowData.GetTarget();
    platform::GameObject* spawned = platform::GameObject::Create(model.spawnedName, nullptr, true);
    if (model.setTargetAsParent && parent != nullptr) spawned->SetParent(parent->GetGameObject(), false);
    spawned->AddComponent<platform::Image>()->sprite = sprite;
    platform::RectTransform* rect = spawned->GetRectTransform();
    rect->anchoredPosition = position;
    // Publishing edits `flowData`, so it has to precede the output for later nodes to see the
    // result.
    if (!PublishSpawned(*this, model, flowData, rect)) return;
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
