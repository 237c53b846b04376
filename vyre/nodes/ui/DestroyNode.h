#pragma once
// Destroys the target's scene object, at the end of the frame unless `immediate`. Destroying at
// once the controller's own object or one above it would free the running graph under this
// node, so such a destruction is always deferred to the end of the frame.

#include "vyre/nodes/retarget/RetargetNodeBase.h"
#include "vyre/nodes/ui/DestroyNodeModel.h"

namespace Vyre {

class DestroyNode : public RetargetNodeBase<DestroyNodeModel> {
public:
    RTTR_ENABLE(RetargetNodeBase<DestroyNodeModel>)

protected:
    void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) override;
};

} // namespace Vyre
