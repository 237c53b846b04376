/*
 * Evaluates the text parameter and writes it to the target's label, once the label is known to
 * exist.
 */
#include "vyre/nodes/ui/SetTextNode.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Vyre {

void SetTextNode::ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    auto* label = target->GetGameObject()->GetComponent<platform::Text>();
    if (CheckException(label, "Target doesn't contain UiLabel component")) return;
    const std::string text = GetParameterValue(Model().text, flowData);
    // A failed evaluation leaves the label's old text in place and sends no output.
    if (hasErrorsInExecution) return;
    label->SetText(text);
    OnExecuteOutput(0, flowData);
    OnExecuteEnd();
}

} // namespace Vyre
