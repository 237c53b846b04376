#pragma once
// Brings a graph to life on a scene object. It holds a graph asset or a graph embedded in itself
// (its bound graph, kept in serialized form), makes a private instance of it when created,
// initializes it, runs its enable input whenever enabled and its start input on the first frame,
// forwards events to it and stops its tweens when destroyed. It is also the table through which
// node settings find scene objects by reference id.

#include "vyre/execution/FlowListener.h"
#include "vyre/execution/NodeFlowData.h"
#include "vyre/model/GraphReferences.h"
#include "vyre/model/VyreGraph.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vyre {

class VyreCore;
class VyreGraph;

class VyreController : public platform::Component {
public:
    VyreController();
    ~VyreController() override;

    // The running instance, made on first use (null when there is no graph).
    VyreGraph* Graph() { return GetGraphInstance(); }
    VyreGraph* GetGraphInstance();
    bool IsGraphBound() const { return !_boundGraphData.empty(); }
    VyreCore& Core() const;

    VyreGraph* graphAsset() const { return _assetGraph; }
    // A new asset drops the bound graph.
    void SetGraphAsset(VyreGraph* asset);
    // Embeds a copy of `graph` (null: no graph) and drops the instance.
    void BindGraph(const VyreGraph* graph);
    // The bound graph as content writes it in a scene or template ("boundGraph": {"_nodes": ...});
    // setting it binds that graph.
    VyreGraphContent GetBoundGraphContent() const;
    void SetBoundGraphContent(VyreGraphContent content);

    void SendEvent(std::string_view eventName);
    // `flowData` may be null; the graph gets a copy, with this transform as target when it has none.
    void SendEvent(std::string_view eventName, const NodeFlowData* flowData);
    void AddListener(std::string_view eventName, const FlowListener& callback);
    void RemoveListener(std::string_view eventName, const FlowListener& callback);
    void SetListener(std::string_view eventName, const FlowListener& callback);

    platform::EventToken RegisterUpdateCallback(std::function<void()> callback);
    void UnregisterUpdateCallback(platform::EventToken token);

    // The instance reached through sub-graph node ids ("SubGraph1/SubGraph2"); the root for an
    // empty path; null with a warning for a path that leaves the chain.
    VyreGraph* GetGraphAtPath(std::string_view path);

    // Reference table: ids (text) to engine objects, two parallel lists. Lists of different
    // lengths (damaged data) are not trusted: nothing reads as found until a set repairs them.
    platform::Object* GetReferenceValue(std::string_view id, bool& valid) const;
    void SetReferenceValue(std::string_view id, platform::Object* object);
    void ClearReferenceValue(std::string_view id);
    void CleanupReferences(const std::vector<std::string>& existing);

    bool autoStart = false;
    std::string autoStartInput = "StartInput";
    bool autoOnEnable = false;
    std::string autoOnEnableInput = "OnEnableInput";
    platform::Event<> UpdateCallback;

    // Serialized state (content and the editor set it).
    VyreGraph* _assetGraph = nullptr;
    std::vector<std::uint8_t> _boundGraphData;
    int _selfReferenceIndex = -1;
    GraphReferences _boundGraphReferences;
    std::vector<std::string> _propertyNames;
    std::vector<platform::Ref<platform::Object>> _references;

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    VyreGraph* InstanceBoundGraph();
    VyreGraph* InstanceAssetGraph();
    NodeFlowData TargetData();

    std::unique_ptr<VyreGraph> _graphInstance;
};

} // namespace Vyre
