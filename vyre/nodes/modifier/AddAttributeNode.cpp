/*
 * Evaluates an expression as the declared type and stores the result in the flow itself, so
 * downstream nodes see it. The model half converts that type to and from its short name for
 * reflection.
 */
#include "vyre/nodes/modifier/AddAttributeNode.h"

#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/variables/VariableTypes.h"

#include "platform/core/Log.h"

namespace Vyre {

// The returned reference is overwritten by the next call on the same thread, even for another
// model, so a caller keeping the text must copy it.
const std::string& AddAttributeNodeModel::GetAttributeTypeName() const {
    // Reflection hands out a reference; the text is made afresh at each read.
    static thread_local std::string name;
    name = VariableTypes::ShortName(attributeType);
    return name;
}

// The name is not checked here; an invalid type is reported when the node runs.
void AddAttributeNodeModel::SetAttributeTypeName(const std::string& name) {
    attributeType = VariableTypes::ByShortName(name);
}

void AddAttributeNode::OnExecuteStart(NodeFlowData& flowData) {
    AddAttributeNodeModel& model = Model();
    // A blank name writes nothing, and the flow still passes on.
    if (!ExpressionEvaluator::IsBlank(model.attributeName)) {
        if (!model.attributeType.is_valid()) {
            SetError("Attribute " + model.attributeName + " has no valid attributeType");
            return;
        }
        const rttr::variant* held = flowData.FindAttribute(model.attributeName);
        // An attribute that is absent or holds no valid value may take the declared type. On a
        // mismatch the expression is not evaluated.
        if (held != nullptr && held->is_valid() && held->get_type() != model.attributeType) {
            platform::Log::Warning("Changing flow data attribute type at runtime not allowed.");
        } else {
            rttr::variant value = ExpressionEvaluator::EvaluateTypedExpression(
                model.expression, model.attributeType, &ParameterResolver(), &flowData);
            // The error state is static, so it must be read before another evaluation.
            if (ExpressionEvaluator::hasErrorInEvaluation) {
                SetError(ExpressionEvaluator::errorMessage);
                return;
            }
            flowData.SetAttribute(model.attributeName, std::move(value));
        }
    }
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
