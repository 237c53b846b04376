#pragma once
// Makes the transform the retarget step picked the flow's target for everything downstream.

#include "vyre/nodes/retarget/RetargetNodeBase.h"
#include "vyre/nodes/retarget/RetargetNodeModel.h"

namespace Vyre {

class RetargetNode : public RetargetNodeBase<RetargetNodeModel> {
public:
    RTTR_ENABLE(RetargetNodeBase<RetargetNodeModel>)

protected:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override;
};

} // namespace Vyre
