#pragma once
// Instantiates a UI template under the flow's target (or as a root) at `position`, and hands the
// instance on as the new target or under an attribute. Without a template nothing is spawned and
// the flow goes on. A position expression that fails leaves the template's own position, with
// the failure logged on the node (which does not fail).

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/ui/SpawnUITemplateNodeModel.h"

namespace Vyre {

class SpawnUITemplateNode : public NodeBaseOf<SpawnUITemplateNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<SpawnUITemplateNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
