#pragma once
// Adds `increment` to the whole number a label shows. The sum is taken in 64 bits; a text that is
// not a 32-bit whole number, or a sum beyond that range, leaves the label as it is and stops the
// flow at the node with a warning (the node does not fail). With dot formatting the dots between
// digit groups are dropped before reading and put back after (a minus sign is no digit).

#include "vyre/nodes/retarget/RetargetNodeBase.h"
#include "vyre/nodes/ui/IncrementTextNodeModel.h"

namespace Vyre {

class IncrementTextNode : public RetargetNodeBase<IncrementTextNodeModel> {
public:
    RTTR_ENABLE(RetargetNodeBase<IncrementTextNodeModel>)

protected:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override;
};

} // namespace Vyre
