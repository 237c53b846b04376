#pragma once
// A whole graph as one node of another. Its ports are its sub-graph's input and output nodes;
// every input enters through the sub-graph's first input node, and the sub-graph's k-th output
// node fires output k. The sub-graph is a clone of an asset or rebuilt from bytes kept in the
// node, made when the parent instance is initialized.
//
// A sub-graph that contains its own asset, directly or through further sub-graphs, would clone
// itself without end: instancing stops with an error naming the asset and the path, and the node
// runs an empty graph. Nesting is also capped at MAX_NESTING levels.

#include "vyre/model/BoundReference.h"
#include "vyre/model/GraphReferences.h"
#include "vyre/model/NodeBaseOf.h"
#include "vyre/nodes/graph/SubGraphNodeModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vyre {

class VyreGraph;

class SubGraphNode : public NodeBaseOf<SubGraphNodeModel> {
public:
    static constexpr int MAX_NESTING = 32;

    SubGraphNode();
    ~SubGraphNode() override;

    VyreGraph* SubGraph() { return GetSubGraphInstance(); }
    VyreGraph* GetSubGraphInstance();
    VyreGraph* ExistingSubGraph() const { return _subGraphInstance.get(); }
    // Refreshes the stored form from the instance.
    void ReserializeBound();
    // Continues after the sub-graph produced output `outputIndex`.
    void ExecuteEnd(int outputIndex, NodeFlowData& flowData);

    int GetExecutionCount() const override;
    int InputCount() const override;
    int OutputCount() const override;
    void Initialize() override;

    int _selfReferenceIndex = -1;
    std::vector<std::uint8_t> _boundSubGraphData;
    GraphReferences _boundSubGraphReferences;
    // The reference list as the serializer writes it inside the graph holding this node.
    std::vector<BoundReference> GetBoundSubGraphReferences() const;
    void SetBoundSubGraphReferences(std::vector<BoundReference> references);

    RTTR_ENABLE(NodeBaseOf<SubGraphNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;

private:
    VyreGraph* InstanceAssetGraph();
    VyreGraph* InstanceBoundGraph();
    VyreGraph* Adopt(std::unique_ptr<VyreGraph> graph);
    // The reason the asset cannot be instanced here (it contains itself, or nests too deep), or empty.
    std::string RecursionProblem(const VyreGraph* asset) const;

    std::unique_ptr<VyreGraph> _subGraphInstance;
};

} // namespace Vyre
