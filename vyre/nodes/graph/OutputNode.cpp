/*
 * Ends its run, then hands itself and the flow data to the graph; without a graph the flow stops
 * here.
 */
#include "vyre/nodes/graph/OutputNode.h"

#include "vyre/model/VyreGraph.h"

namespace Vyre {

void OutputNode::OnExecuteStart(NodeFlowData& flowData) {
    OnExecuteEnd();
    if (_graph != nullptr) _graph->OutputExecuted(this, flowData);
}

} // namespace Vyre
