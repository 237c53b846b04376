/*
 * Works out the transform a node acts on, starting from the flow's own target. When the model asks
 * for retargeting, that candidate is replaced by an expression's object, a reference-table entry
 * or the result of a name lookup, in that order of precedence. Objects from the first two sources
 * are narrowed to a transform by one shared helper, and a candidate that is still null at the end
 * becomes an error on the node.
 */
#include "vyre/nodes/retarget/RetargetStep.h"

#include "vyre/controller/VyreController.h"
#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/model/NodeBase.h"
#include "vyre/utils/TransformExtensions.h"
#include "vyre/variables/ObjectValues.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Vyre {

using platform::Transform;

Transform* RetargetStep::TransformOf(platform::Object* object) {
    if (object == nullptr) return nullptr;
    if (auto* transform = dynamic_cast<Transform*>(object)) return transform;
    if (auto* gameObject = dynamic_cast<platform::GameObject*>(object)) return gameObject->GetTransform();
    if (auto* component = dynamic_cast<platform::Component*>(object)) return component->GetTransform();
    return nullptr;
}

Transform* RetargetStep::ResolveReference(const VyreController* controller, std::string_view id) {
    if (controller == nullptr || id.empty()) return nullptr;
    // The outcome rests on the returned object alone; `valid` is there because the call needs it.
    bool valid = false;
    return TransformOf(controller->GetReferenceValue(id, valid));
}

Transform* RetargetStep::Resolve(NodeBase& node, RetargetNodeModelBase& model, NodeFlowData& flowData) {
    const bool hasTarget = flowData.HasAttribute(NodeFlowDataReservedAttributes::TARGET);
    // Runs before the source is chosen, so `isChild` without a target attribute fails the node
    // even if a reference or expression is configured.
    if (!hasTarget && model.isChild) {
        platform::Log::Warning("Cannot retarget to a child of null in node {}", node.Id());
        node.hasErrorsInExecution = true;
        return nullptr;
    }
    Transform* candidate = flowData.GetTarget();
    if (model.retarget) {
        if (model.useReference && model.useExpression) {
            const rttr::variant result = ExpressionEvaluator::EvaluateUntypedExpression(
                model.targetExpression, &node.ParameterResolver(), &flowData);
            // The error state is static on the evaluator, so read it before another expression is
            // evaluated.
            if (ExpressionEvaluator::hasErrorInEvaluation) {
                node.SetError(ExpressionEvaluator::errorMessage);
                return nullptr;
            }
            candidate = TransformOf(ObjectValues::AsObject(result));
        } else if (model.useReference) {
            candidate = ResolveReference(node.Controller(), model.targetReference);
        } else if (candidate != nullptr) {
            const std::string name = node.GetParameterValue(model.target, flowData);
            // Leaving here keeps the parameter's own error from being followed by the general "No
            // valid target found".
            if (node.hasErrorsInExecution) return nullptr;
            if (model.isChild) {
                candidate = TransformExtensions::Find(candidate, name, true);
            } else {
                platform::GameObject* found = platform::GameObject::Find(name);
                candidate = found != nullptr ? found->GetTransform() : nullptr;
            }
        }
    }
    if (candidate == nullptr) {
        node.SetError("No valid target found");
        return nullptr;
    }
    return candidate;
}

} // namespace Vyre
