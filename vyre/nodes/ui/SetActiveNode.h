#pragma once
// Switches the target's scene object on or off.

#include "vyre/nodes/retarget/RetargetNodeBase.h"
#include "vyre/nodes/ui/SetActiveNodeModel.h"

namespace Vyre {

class SetActiveNode : public RetargetNodeBase<SetActiveNodeModel> {
public:
    RTTR_ENABLE(RetargetNodeBase<SetActiveNodeModel>)

protected:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override;
};

} // namespace Vyre
