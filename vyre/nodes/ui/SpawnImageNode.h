#pragma once
// Creates an image under the flow's target (or as a root) at `position`, and hands it on as the
// new target or under an attribute.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/ui/SpawnImageNodeModel.h"

namespace Vyre {

class SpawnImageNode : public NodeBaseOf<SpawnImageNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<SpawnImageNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
