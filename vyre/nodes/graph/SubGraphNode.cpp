/*
 * Builds the nested graph on first request and keeps it in the node. Both sources, asset and bound
 * bytes, check the chain of parent graphs first and end in Adopt, so a failure is logged and
 * leaves an empty graph in place of null. Initialize ties the instance's OnOutput to this node; a
 * run then enters through the inner InputNode and comes back through ExecuteEnd. ReserializeBound
 * goes the other way, from the instance to the stored bytes.
 */
#include "vyre/nodes/graph/SubGraphNode.h"

#include "vyre/model/VyreGraph.h"
#include "vyre/model/VyreGraphSerialization.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/nodes/graph/OutputNode.h"

#include "platform/core/Log.h"

namespace Vyre {

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// VyreGraph, which the header only forward-declares.
SubGraphNode::SubGraphNode() = default;
SubGraphNode::~SubGraphNode() = default;

// Once an instance exists it is returned as it is, so later changes to useAsset or graphAsset do
// not affect it. useAsset without an asset falls back to the bound data.
VyreGraph* SubGraphNode::GetSubGraphInstance() {
    if (_subGraphInstance != nullptr) return _subGraphInstance.get();
    const SubGraphNodeModel& model = Model();
    if (model.useAsset && model.graphAsset != nullptr) return InstanceAssetGraph();
    return InstanceBoundGraph();
}

// Walks from this node's graph up through its parents. With MAX_NESTING at 32, a node in a chain
// of 32 graphs may still add the 33rd, and a node inside that one is refused. A null asset skips
// the self-containment test and leaves only the depth limit.
std::string SubGraphNode::RecursionProblem(const VyreGraph* asset) const {
    int depth = 0;
    for (const VyreGraph* g = _graph; g != nullptr; g = g->ParentGraph()) {
        // A parent may be a clone, a different object from the asset, so its SourceAsset is
        // compared as well.
        if (asset != nullptr && (g == asset || g->SourceAsset() == asset)) {
            // A clone's reference to its own asset points at the clone: name the asset it came from.
            const VyreGraph* named = asset->SourceAsset() != nullptr ? asset->SourceAsset() : asset;
            return "graph " + named->name + " contains itself as a sub-graph at " + _graph->GraphPath() +
                   "/" + Id();
        }
        if (++depth > MAX_NESTING)
            return "sub-graphs nest deeper than " + std::to_string(MAX_NESTING) + " levels at " +
                   _graph->GraphPath();
    }
    return {};
}

VyreGraph* SubGraphNode::InstanceAssetGraph() {
    const VyreGraph* asset = Model().graphAsset;
    if (std::string problem = RecursionProblem(asset); !problem.empty()) {
        platform::Log::Error("Sub-graph not instanced: {}", problem);
        return Adopt(std::make_unique<VyreGraph>());
    }
    auto cloned = VyreGraphSerialization::Clone(*asset);
    if (!cloned.Ok()) {
        platform::Log::Error("Sub-graph {} of node {} cannot be instanced: {}", asset->name, Id(),
                             cloned.ErrorText());
        return Adopt(std::make_unique<VyreGraph>());
    }
    return Adopt(std::move(cloned).Value());
}

std::vector<BoundReference> SubGraphNode::GetBoundSubGraphReferences() const {
    return {_boundSubGraphReferences.begin(), _boundSubGraphReferences.end()};
}

void SubGraphNode::SetBoundSubGraphReferences(std::vector<BoundReference> references) {
    _boundSubGraphReferences.clear();
    for (const BoundReference& r : references)
        _boundSubGraphReferences.push_back(r.ToExternal());
}

VyreGraph* SubGraphNode::InstanceBoundGraph() {
    auto graph = std::make_unique<VyreGraph>();
    if (std::string problem = RecursionProblem(nullptr); !problem.empty()) {
        platform::Log::Error("Sub-graph not instanced: {}", problem);
        return Adopt(std::move(graph));
    }
    // -1 is the field's initial value and means nothing is stored: the node gets an empty graph,
    // without an error.
    if (_selfReferenceIndex != -1) {
        auto loaded = VyreGraphSerialization::FromBoundData(*graph, _boundSubGraphData, _selfReferenceIndex,
                                                            _boundSubGraphReferences);
        if (!loaded.Ok()) {
            platform::Log::Error("Sub-graph of node {} cannot be read: {}", Id(), loaded.ErrorText());
            // FromBoundData works on the graph in place, so a new one makes sure nothing of the
            // failed read is kept.
            graph = std::make_unique<VyreGraph>();
        }
    }
    return Adopt(std::move(graph));
}

VyreGraph* SubGraphNode::Adopt(std::unique_ptr<VyreGraph> graph) {
    // The parent link is what RecursionProblem follows, so it has to be set before nodes inside
    // this graph instance their own sub-graphs.
    graph->SetParentGraph(_graph);
    graph->name = Id();
    _subGraphInstance = std::move(graph);
    return _subGraphInstance.get();
}

// Without an instance, or when storing fails, the old stored form stays. Bytes, references and
// index are replaced together because they are read back together.
void SubGraphNode::ReserializeBound() {
    if (_subGraphInstance == nullptr) return;
    auto bound = VyreGraphSerialization::ToBoundData(*_subGraphInstance);
    if (!bound.Ok()) {
        platform::Log::Error("Sub-graph of node {} cannot be stored: {}", Id(), bound.ErrorText());
        return;
    }
    _boundSubGraphData = std::move(bound.Value().bytes);
    _boundSubGraphReferences = std::move(bound.Value().references);
    _selfReferenceIndex = bound.Value().selfReferenceIndex;
}

void SubGraphNode::ExecuteEnd(int outputIndex, NodeFlowData& flowData) {
    OnExecuteEnd();
    OnExecuteOutput(outputIndex, flowData);
}

int SubGraphNode::GetExecutionCount() const {
    return _subGraphInstance != nullptr ? _subGraphInstance->CurrentExecutionCount() : 0;
}

// Counts only an instance that already exists and does not create one, so the result is 0 before
// that.
int SubGraphNode::InputCount() const {
    return _subGraphInstance != nullptr
               ? static_cast<int>(_subGraphInstance->GetAllNodesByType<InputNode>().size())
               : 0;
}

int SubGraphNode::OutputCount() const {
    return _subGraphInstance != nullptr
               ? static_cast<int>(_subGraphInstance->GetAllNodesByType<OutputNode>().size())
               : 0;
}

void SubGraphNode::Initialize() {
    VyreGraph* instance = GetSubGraphInstance();
    if (instance == nullptr) return;
    instance->Initialize(Controller());
    // Raw captures are enough here: the subscription sits in the instance's own event, and this
    // node owns the instance.
    instance->OnOutput.Subscribe([this, instance](OutputNode* output, NodeFlowData& data) {
        ExecuteEnd(instance->GetOutputIndex(output), data);
    });
}

void SubGraphNode::OnExecuteStart(NodeFlowData& flowData) {
    VyreGraph* instance = GetSubGraphInstance();
    if (instance == nullptr) return;
    // The end of the run is not reported here but in ExecuteEnd, when an inner output node fires.
    if (auto* input = instance->GetNodeByType<InputNode>()) input->Execute(flowData);
}

} // namespace Vyre
