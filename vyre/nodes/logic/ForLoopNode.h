#pragma once
// Counts from firstIndex towards lastIndex (lastIndex itself not visited), firing "OnIteration"
// once per index, OnIterationDelay seconds apart, then "OnFinished" OnFinishedDelay seconds after
// the last step. All steps are scheduled when the node starts, so a count above MAX_ITERATIONS is
// refused with an error. The timers belong to the graph instance: a graph stop leaves them, the
// controller's destruction kills them.

#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/logic/ForLoopNodeModel.h"

namespace Vyre {

class ForLoopNode : public NodeBaseOf<ForLoopNodeModel> {
public:
    static constexpr std::int64_t MAX_ITERATIONS = 10000;

    RTTR_ENABLE(NodeBaseOf<ForLoopNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre
