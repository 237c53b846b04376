/*
 * Checks a link against the port counts of its two nodes and passes flow data to the receiving
 * one.
 */
#include "vyre/model/NodeConnection.h"

#include "vyre/model/NodeBase.h"

namespace Vyre {

NodeConnection::NodeConnection(int inputIndex_, std::shared_ptr<NodeBase> inputNode_, int outputIndex_,
                               std::shared_ptr<NodeBase> outputNode_)
    : inputIndex(inputIndex_), outputIndex(outputIndex_), inputNode(std::move(inputNode_)),
      outputNode(std::move(outputNode_)) {}

bool NodeConnection::IsValid() const {
    // Comes first because the range checks below ask the nodes themselves.
    if (inputNode == nullptr || outputNode == nullptr) return false;
    if (inputIndex < 0 || inputIndex >= inputNode->InputCount()) return false;
    if (outputIndex < 0 || outputIndex >= outputNode->OutputCount()) return false;
    return true;
}

// Ignores `active`; VyreGraph::ExecuteNodeOutputs tests that flag itself.
void NodeConnection::Execute(const NodeFlowData& flowData) const {
    if (inputNode != nullptr) inputNode->Execute(flowData);
}

} // namespace Vyre
