#pragma once
// Sets the text of the target's label.

#include "vyre/nodes/retarget/RetargetNodeBase.h"
#include "vyre/nodes/ui/SetTextNodeModel.h"

namespace Vyre {

class SetTextNode : public RetargetNodeBase<SetTextNodeModel> {
public:
    RTTR_ENABLE(RetargetNodeBase<SetTextNodeModel>)

protected:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override;
};

} // namespace Vyre
