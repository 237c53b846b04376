/*
 * Logs what the model selects, then ends the node and passes the flow on unchanged through output
 * 0.
 */
#include "vyre/nodes/logic/DebugNode.h"

#include "vyre/expressions/ExpressionEvaluator.h"

#include "platform/core/Log.h"

namespace Vyre {

void DebugNode::DebugFlowData(const NodeFlowData& flowData) {
    std::string text = "Debugging NodeFlowData ";
    text += Id().empty() ? "\n" : "[" + Id() + "]\n";
    for (const auto& attribute : flowData) {
        text += attribute.name + " : ";
        // An attribute without a valid value still gets its line, with nothing after the colon.
        if (attribute.value.is_valid()) text += ExpressionEvaluator::ValueText(attribute.value);
        text += "\n";
    }
    platform::Log::Write(platform::LogLevel::INFO, std::move(text));
}

void DebugNode::OnExecuteStart(NodeFlowData& flowData) {
    DebugNodeModel& model = Model();
    // The dump replaces the other two entries: with this flag set, text and variable are ignored.
    if (model.debugFlowData) {
        DebugFlowData(flowData);
    } else {
        // Text and variable are independent: with both set there are two log entries, text first,
        // and with neither there are none.
        if (!model.text.empty()) platform::Log::Write(platform::LogLevel::INFO, model.text);
        if (!model.variable.empty()) {
            // A failed resolution logs the empty value; its error is not reported.
            rttr::variant value = ParameterResolver().Resolve(model.variable, &flowData);
            platform::Log::Write(platform::LogLevel::INFO,
                                 value.is_valid() ? ExpressionEvaluator::ValueText(value) : std::string());
        }
    }
    OnExecuteEnd();
    OnExecuteOutput(0, flowData);
}

} // namespace Vyre
