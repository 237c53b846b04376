#pragma once
// Sends the flow on once per child of the target ("OnChild", `onChildDelay` seconds apart), then
// "OnFinished". The children are the ones the target has when the node starts: flows that add or
// destroy children meanwhile change neither the count nor who comes next (a child destroyed
// before its turn is passed over).

#include "vyre/nodes/retarget/RetargetNodeBase.h"
#include "vyre/nodes/retarget/RetargetToChildrenNodeModel.h"

namespace Vyre {

class RetargetToChildrenNode : public RetargetNodeBase<RetargetToChildrenNodeModel> {
public:
    RTTR_ENABLE(RetargetNodeBase<RetargetToChildrenNodeModel>)

protected:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override;
};

} // namespace Vyre
