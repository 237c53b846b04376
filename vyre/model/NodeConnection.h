#pragma once
// A directed link from an output port of one node to an input port of another. An inactive
// connection stays in the graph but carries no flow.

#include <memory>
#include <rttr/type>

namespace Vyre {

class NodeBase;
class NodeFlowData;

class NodeConnection {
public:
    NodeConnection() = default;
    NodeConnection(int inputIndex, std::shared_ptr<NodeBase> inputNode, int outputIndex,
                   std::shared_ptr<NodeBase> outputNode);

    // Both ends present and both ports within their node's port counts.
    bool IsValid() const;
    // Starts the receiving node with the data.
    void Execute(const NodeFlowData& flowData) const;

    bool active = true;
    int inputIndex = 0;
    int outputIndex = 0;
    std::shared_ptr<NodeBase> inputNode;  // receives the flow
    std::shared_ptr<NodeBase> outputNode; // emits it

    RTTR_ENABLE()
};

} // namespace Vyre
