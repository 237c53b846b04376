#pragma once
// Base of the nodes that act on a transform: before acting, the retarget step of the model's
// settings picks the transform (see RetargetStep), then ExecuteOnTarget runs on it.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/retarget/RetargetNodeModelBase.h"
#include "vyre/nodes/retarget/RetargetStep.h"

#include <type_traits>

namespace Vyre {

template <typename TModel> class RetargetNodeBase : public NodeBaseOf<TModel> {
    static_assert(std::is_base_of_v<RetargetNodeModelBase, TModel>);

public:
    RTTR_ENABLE(NodeBaseOf<TModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) final {
        // Nodes that have a meaning for a flow without a target (an animation of nothing is over)
        // get it as null, unless they asked to switch to another target.
        if (ActsWithoutTarget() && !this->Model().retarget && flowData.GetTarget() == nullptr) {
            ExecuteOnTarget(nullptr, flowData);
            return;
        }
        platform::Transform* target = RetargetStep::Resolve(*this, this->Model(), flowData);
        if (target != nullptr) ExecuteOnTarget(target, flowData);
    }
    virtual bool ActsWithoutTarget() const { return false; }
    // The retarget step leaves the flow data as it came: the node decides what to write.
    virtual void ExecuteOnTarget(platform::Transform* target, NodeFlowData& flowData) = 0;
};

} // namespace Vyre
