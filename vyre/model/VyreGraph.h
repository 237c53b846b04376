#pragma once
// A graph: nodes, directed connections between their ports, and named variables. An asset is
// edited data and never runs; each controller and each sub-graph node runs its own instance,
// cloned from the asset or rebuilt from bytes.
//
// Node-list order decides the first node of every lookup, the order of initialization and the
// numbering of inputs and outputs; connection-list order decides the order in which the targets
// of one output run.
//
// Event dispatch (SendEvent) takes part: the listeners registered when the dispatch starts, minus
// those removed while it runs; listeners added while it runs wait for the next dispatch.

#include "vyre/execution/FlowListener.h"
#include "vyre/execution/GraphTimers.h"
#include "vyre/execution/IActiveTween.h"
#include "vyre/execution/NodeFlowData.h"
#include "vyre/model/GraphReferences.h"
#include "vyre/model/NodeBase.h"
#include "vyre/model/NodeConnection.h"
#include "vyre/model/SerializationFormat.h"
#include "vyre/nodes/animation/ExtractedClipCache.h"
#include "vyre/variables/VyreVariables.h"

#include "platform/assets/DataAsset.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vyre {

class OutputNode;
class VyreController;
class VyreGraph;

// A whole graph read from content, on its way into the asset that holds it.
struct VyreGraphContent {
    std::shared_ptr<VyreGraph> graph;
};

class VyreGraph : public platform::DataAsset {
public:
    VyreGraph() = default;
    ~VyreGraph() override;

    // Name of the instance: the asset's, "Bound", or its sub-graph node's id.
    std::string name;
    int version = 0;
    platform::Event<OutputNode*, NodeFlowData&> OnOutput;
    VyreVariables variables;

    // Structure.
    const std::vector<std::shared_ptr<NodeBase>>& Nodes() const { return _nodes; }
    const std::vector<std::shared_ptr<NodeConnection>>& Connections() const { return _connections; }
    // Appends a node made elsewhere (NodeBase::Create) and takes it as its own.
    NodeBase* AddNode(std::shared_ptr<NodeBase> node);
    // Creates a node of class T, adds it and returns it.
    template <typename T> T* AddNode() {
        auto node = std::make_shared<T>();
        node->SetGraph(this);
        node->CreateModel();
        return static_cast<T*>(AddNode(std::move(node)));
    }
    void RemoveNode(NodeBase* node);
    // Whole lists (editor, serializer); the nodes become this graph's.
    void SetNodes(const std::vector<std::shared_ptr<NodeBase>>& nodes);
    void SetConnections(const std::vector<std::shared_ptr<NodeConnection>>& connections);

    NodeBase* GetNodeById(std::string_view id) const;
    NodeBase* GetNodeByType(const rttr::type& nodeType) const;
    template <typename T> T* GetNodeByType() const {
        for (const auto& n : _nodes)
            if (auto* t = dynamic_cast<T*>(n.get())) return t;
        return nullptr;
    }
    bool HasNodeOfType(const rttr::type& nodeType) const { return GetNodeByType(nodeType) != nullptr; }
    template <typename T> bool HasNodeOfType() const { return GetNodeByType<T>() != nullptr; }
    template <typename T> std::vector<T*> GetAllNodesByType() const {
        std::vector<T*> out;
        for (const auto& n : _nodes)
            if (auto* t = dynamic_cast<T*>(n.get())) out.push_back(t);
        return out;
    }
    int GetOutputIndex(const OutputNode* node) const;
    std::shared_ptr<NodeBase> SharedNode(const NodeBase* node) const;

    // Appends an active connection unless one with these four values exists. Ports are not checked.
    NodeConnection* Connect(NodeBase* inputNode, int inputIndex, NodeBase* outputNode, int outputIndex);
    void Disconnect(const NodeConnection* connection);
    void RemoveNodeConnections(const NodeBase* node);
    bool HasOutputConnected(const NodeBase* node, int index) const;
    bool HasInputConnected(const NodeBase* node, int index) const;
    std::vector<NodeConnection*> GetInputConnections(const NodeBase* node) const;
    std::vector<NodeConnection*> GetOutputConnections(const NodeBase* node) const;

    // Running.
    // Once: sets the controller, initializes every node in order, then binds the variables
    // against the controller's object. Later calls do nothing.
    void Initialize(VyreController* controller);
    bool IsInitialized() const { return _initialized; }
    VyreController* Controller() const { return _controller; }
    VyreGraph* ParentGraph() const { return _parentGraph; }
    void SetParentGraph(VyreGraph* parent) { _parentGraph = parent; }
    // Runs the first input node named inputName; false (with a warning) when there is none.
    bool ExecuteGraphInput(std::string_view inputName, const NodeFlowData& flowData);
    // Starts, in connection order, every node on an active connection from that output port.
    void ExecuteNodeOutputs(const NodeBase* node, int index, const NodeFlowData& flowData);
    int CurrentExecutionCount() const;
    // Output nodes report through here (raises OnOutput).
    void OutputExecuted(OutputNode* node, NodeFlowData& flowData);

    // Tweens started by this graph's nodes and not yet finished.
    void AddActiveTween(IActiveTween* tween);
    void RemoveActiveTween(IActiveTween* tween);
    // Kills (without completing) every tween of `target`, or all of them for null.
    void StopActiveTweens(const void* target);
    // Tweens the graph owns but a stop by target never reaches (a label's per-character tweens):
    // they die with the whole graph's stop.
    void AddOwnedTween(IActiveTween* tween);
    void RemoveOwnedTween(IActiveTween* tween);
    // All tweens (owned ones included), and those of every nested sub-graph instance.
    void Stop();
    const std::vector<ActiveTweenHandle>& ActiveTweens() const { return _activeTweens; }
    const std::vector<ActiveTweenHandle>& OwnedTweens() const { return _ownedTweens; }

    // The graph's clips extracted into curves, made on first use.
    ExtractedClipCache& GetExtractedClipCache();
    // Timers of this instance's nodes; a graph stop leaves the loop and fan-out ones running.
    GraphTimers& Timers() { return _timers; }
    // Kills, without completing, every timer of this instance and of its nested sub-graphs.
    void KillTimers();

    // Events.
    void SendEvent(std::string_view eventName, platform::Transform* target);
    void SendEvent(std::string_view eventName, NodeFlowData& flowData);
    void AddListener(std::string_view eventName, NodeBase* node);
    void RemoveListener(std::string_view eventName, NodeBase* node);
    void AddListener(std::string_view eventName, const FlowListener& callback);
    void RemoveListener(std::string_view eventName, const FlowListener& callback);
    void SetListener(std::string_view eventName, const FlowListener& callback);

    // "Root/SubGraph1/SubGraph2": the names of this instance and its parents.
    std::string GraphPath() const;
    bool IsBound() const;

    void SetVersion(int value) { version = value; }

    // The asset this instance was cloned from (through any clones in between), null for an asset
    // or a graph read from bound bytes.
    const VyreGraph* SourceAsset() const { return _sourceAsset; }
    void SetSourceAsset(const VyreGraph* asset) { _sourceAsset = asset; }

    // Bytes (the object-graph serializer; references to engine objects go to `references`).
    platform::Result<std::vector<std::uint8_t>> SerializeToBytes(SerializationFormat format,
                                                                 GraphReferences& references) const;
    platform::Status DeserializeFromBytes(const std::vector<std::uint8_t>& bytes, SerializationFormat format,
                                          const GraphReferences& references);
    // A deep copy: nodes, models, connections and variables; engine objects are shared.
    platform::Result<std::unique_ptr<VyreGraph>> Clone() const;

    // The graph in content form (a graph asset's "graph" field): reading it replaces this graph's
    // nodes, connections and variables.
    VyreGraphContent GetContent() const;
    void SetContent(VyreGraphContent content);

    RTTR_ENABLE(platform::DataAsset)

private:
    friend class VyreGraphSerialization;

    std::vector<std::shared_ptr<NodeBase>> _nodes;
    std::vector<std::shared_ptr<NodeConnection>> _connections;
    std::unordered_map<std::string, std::vector<NodeBase*>> _nodeListeners;
    std::unordered_map<std::string, std::vector<FlowListener>> _actionListeners;
    VyreGraph* _parentGraph = nullptr;
    bool _initialized = false;
    VyreController* _controller = nullptr;
    std::vector<ActiveTweenHandle> _activeTweens;
    std::vector<ActiveTweenHandle> _ownedTweens;
    std::unique_ptr<ExtractedClipCache> _extractedClipCache;
    GraphTimers _timers;
    const VyreGraph* _sourceAsset = nullptr;
};

} // namespace Vyre
