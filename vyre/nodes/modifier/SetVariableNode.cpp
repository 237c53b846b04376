/*
 * Evaluates an expression as the declared type, then stores it in the global or the graph's
 * variable set. An existing variable is updated if the types agree; a missing one is created only
 * when the model allows it. An error returns before the node ends, so nothing is sent downstream.
 */
#include "vyre/nodes/modifier/SetVariableNode.h"

#include "vyre/controller/VyreCore.h"
#include "vyre/expressions/ExpressionEvaluator.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/variables/ConversionUtils.h"
#include "vyre/variables/ObjectValues.h"
#include "vyre/variables/VariableTypes.h"

namespace Vyre {

// The text lives in one buffer per thread, shared by all models: the next call on that thread
// replaces it.
const std::string& SetVariableNodeModel::GetVariableTypeName() const {
    // Reflection hands out a reference; the text is made afresh at each read.
    static thread_local std::string name;
    name = VariableTypes::ShortName(variableType);
    return name;
}

void SetVariableNodeModel::SetVariableTypeName(const std::string& name) {
    variableType = VariableTypes::ByShortName(name);
}

void SetVariableNode::OnExecuteStart(NodeFlowData& flowData) {
    SetVariableNodeModel& model = Model();
    // A blank name skips the write but lets the flow through.
    if (!ExpressionEvaluator::IsBlank(model.variableName)) {
        const rttr::type type = model.variableType;
        // Evaluated before the variable is looked up, so a failing expression is reported even
        // when the variable does not exist.
        rttr::variant value = ExpressionEvaluator::EvaluateTypedExpression(model.expression, type,
                                                                           &ParameterResolver(), &flowData);
        if (ExpressionEvaluator::hasErrorInEvaluation) {
            SetError(ExpressionEvaluator::errorMessage);
            return;
        }
        VyreVariables* set = model.isGlobal ? VyreCore::Instance().globalVariables()
                                            : (_graph != nullptr ? &_graph->variables : nullptr);
        if (set == nullptr) {
            SetError("Global variables not found!");
            return;
        }
        if (Variable* variable = set->GetVariable(model.variableName)) {
            const rttr::type held = variable->GetVariableType();
            // Compares the declared type, while the next check looks at the value actually
            // produced; both must hold.
            const bool sameType = held == type || ObjectValues::IsAssignable(held, type);
            // An empty value has no type to compare, so it passes here and SetObjectValue decides.
            const bool valueFits = !value.is_valid() || ObjectValues::IsAssignable(held, value.get_type()) ||
                                   ConversionUtils::IsImplicitlyAssignableFrom(held, value.get_type());
            // The order matters: SetObjectValue runs only after both checks pass, so a type
            // mismatch leaves the variable untouched.
            if (!sameType || !valueFits || !variable->SetObjectValue(value)) {
                SetError("Cannot set existing variable of different type! Expecting " +
                         variable->GetVariableTypeShortName() + " got " + VariableTypes::ShortName(type));
                return;
            }
        } else if (model.enableCreate) {
            // The new variable gets the declared type, not the type of the value.
            if (set->AddVariableByType(type, model.variableName, value) == nullptr) {
                SetError("Variable " + model.variableName +
                         " cannot be created: " + VariableTypes::ShortName(type) + " is not a variable type");
                return;
            }
        } else {
            SetError("Variable " + model.variableName + " doesn't exist, if you want to create enable it.");
            return;
        }
    }
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
