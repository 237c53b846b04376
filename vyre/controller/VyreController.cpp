/*
 * Builds and runs one private graph instance for a scene object. Awake makes the instance, from
 * the bound data if there is any and otherwise from the asset, initializes it and registers with
 * the core. Enabling and starting then run the chosen inputs, and events and listeners are passed
 * on to the instance. Those calls do not create one: without an instance they do nothing.
 * OnDestroy takes the controller out of the core and stops the graph. The reference table is
 * separate state in two lists, matched by index.
 */
#include "vyre/controller/VyreController.h"

#include "vyre/controller/VyreCore.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/model/VyreGraphSerialization.h"
#include "vyre/nodes/graph/SubGraphNode.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>

namespace Vyre {

VyreController::VyreController() = default;
// Unbind can run twice for one controller, here and in OnDestroy, so it has to accept one that is
// already gone.
VyreController::~VyreController() {
    // A world torn down without destroy callbacks must not leave the core holding us.
    VyreCore::Instance().Unbind(this);
}

VyreCore& VyreController::Core() const {
    return VyreCore::Instance();
}

// The bound graph takes precedence over the asset. A failed build leaves the instance null, so the
// next call tries again and logs again. The graph is only built here; Awake is what initializes
// it.
VyreGraph* VyreController::GetGraphInstance() {
    if (_graphInstance != nullptr) return _graphInstance.get();
    if (IsGraphBound()) return InstanceBoundGraph();
    if (_assetGraph != nullptr) return InstanceAssetGraph();
    return nullptr;
}

VyreGraph* VyreController::InstanceBoundGraph() {
    // Read into a local first, so a graph that fails halfway does not become the instance.
    auto graph = std::make_unique<VyreGraph>();
    auto loaded = VyreGraphSerialization::FromBoundData(*graph, _boundGraphData, _selfReferenceIndex,
                                                        _boundGraphReferences);
    if (!loaded.Ok()) {
        // The controller may have no game object yet, in which case the path in the message is
        // empty.
        const std::string where = GetGameObject() != nullptr ? GetGameObject()->Path() : std::string();
        platform::Log::Error("Bound graph of the controller on {} cannot be read: {}", where,
                             loaded.ErrorText());
        return nullptr;
    }
    graph->name = "Bound";
    _graphInstance = std::move(graph);
    return _graphInstance.get();
}

// Works on a clone, so what happens while the graph runs does not change the asset. The caller has
// checked that the asset is not null.
VyreGraph* VyreController::InstanceAssetGraph() {
    auto cloned = VyreGraphSerialization::Clone(*_assetGraph);
    if (!cloned.Ok()) {
        platform::Log::Error("Graph {} cannot be instanced: {}", _assetGraph->name, cloned.ErrorText());
        return nullptr;
    }
    _graphInstance = std::move(cloned).Value();
    return _graphInstance.get();
}

void VyreController::SetGraphAsset(VyreGraph* asset) {
    _assetGraph = asset;
    // Without this the old bound data would still win in GetGraphInstance. A null asset leaves the
    // bound graph in place, and an instance already made stays in use either way.
    if (asset != nullptr) {
        _boundGraphData.clear();
        _boundGraphReferences.clear();
    }
}

// The old state is dropped before anything can fail, so a null or unconvertible graph leaves the
// controller with no graph at all rather than the previous one.
void VyreController::BindGraph(const VyreGraph* graph) {
    _boundGraphReferences.clear();
    _assetGraph = nullptr;
    _boundGraphData.clear();
    _graphInstance.reset();
    _selfReferenceIndex = -1;
    if (graph == nullptr) return;
    auto bound = VyreGraphSerialization::ToBoundData(*graph);
    if (!bound.Ok()) {
        platform::Log::Error("Graph {} cannot be bound: {}", graph->name, bound.ErrorText());
        return;
    }
    // The bytes, the references and the self index come from one conversion and are read back
    // together by FromBoundData, so they must be replaced as a set.
    _boundGraphData = std::move(bound.Value().bytes);
    _boundGraphReferences = std::move(bound.Value().references);
    _selfReferenceIndex = bound.Value().selfReferenceIndex;
}

// Decodes a fresh graph from the stored bytes, so changes made in the running instance do not
// appear in it. Data that cannot be read gives the same empty content as no bound graph, without a
// log entry.
VyreGraphContent VyreController::GetBoundGraphContent() const {
    if (!IsGraphBound()) return {};
    auto graph = std::make_shared<VyreGraph>();
    if (!VyreGraphSerialization::FromBoundData(*graph, _boundGraphData, _selfReferenceIndex,
                                               _boundGraphReferences)
             .Ok())
        return {};
    return VyreGraphContent{graph};
}

void VyreController::SetBoundGraphContent(VyreGraphContent content) {
    // The graph is serialized during this call, so the content may go away afterwards. Content
    // without a graph clears the binding.
    BindGraph(content.graph.get());
}

NodeFlowData VyreController::TargetData() {
    return NodeFlowDataFactory::Create(GetTransform());
}

void VyreController::SendEvent(std::string_view eventName) {
    if (_graphInstance == nullptr) return;
    NodeFlowData data = TargetData();
    _graphInstance->SendEvent(eventName, data);
}

void VyreController::SendEvent(std::string_view eventName, const NodeFlowData* flowData) {
    if (_graphInstance == nullptr || GetTransform() == nullptr || IsDestroying()) return;
    // The copy keeps the caller's data unchanged when a target is added. A target the caller has
    // set is kept, so an event can be aimed at another object.
    NodeFlowData copy = flowData != nullptr ? *flowData : TargetData();
    if (!copy.HasAttribute(NodeFlowDataReservedAttributes::TARGET))
        copy.SetAttribute(NodeFlowDataReservedAttributes::TARGET,
                          platform::Ref<platform::Transform>(GetTransform()));
    _graphInstance->SendEvent(eventName, copy);
}

void VyreController::AddListener(std::string_view eventName, const FlowListener& callback) {
    // Nothing is stored for later when there is no instance, so listeners have to be added after
    // Awake or after a call to GetGraphInstance.
    if (_graphInstance != nullptr) _graphInstance->AddListener(eventName, callback);
}

void VyreController::RemoveListener(std::string_view eventName, const FlowListener& callback) {
    if (_graphInstance != nullptr) _graphInstance->RemoveListener(eventName, callback);
}

void VyreController::SetListener(std::string_view eventName, const FlowListener& callback) {
    if (_graphInstance != nullptr) _graphInstance->SetListener(eventName, callback);
}

platform::EventToken VyreController::RegisterUpdateCallback(std::function<void()> callback) {
    // The token is the only handle for removing the callback, so the caller has to keep it.
    return UpdateCallback.Subscribe(std::move(callback));
}

void VyreController::UnregisterUpdateCallback(platform::EventToken token) {
    UpdateCallback.Unsubscribe(token);
}

// Follows one node id per segment. For "A/B", A is looked up in the root graph, then B in A's
// sub-graph instance, which is returned because no slash is left. The root may be built by this
// call.
VyreGraph* VyreController::GetGraphAtPath(std::string_view path) {
    VyreGraph* graph = GetGraphInstance();
    // True for an empty path as well, since there is no character to fail the test. The unsigned
    // char matters because isspace is undefined for negative values.
    if (std::all_of(path.begin(), path.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
        return graph;
    // Only this view is shortened, so the warning can still show the whole path.
    std::string_view rest = path;
    while (graph != nullptr) {
        const std::size_t slash = rest.find('/');
        // On the last segment slash is npos, and substr then takes all that remains. The cast
        // gives null for a missing node as well as for a node that is no sub-graph, so one test
        // covers both.
        auto* sub = dynamic_cast<SubGraphNode*>(graph->GetNodeById(rest.substr(0, slash)));
        if (sub == nullptr) break;
        graph = sub->GetSubGraphInstance();
        if (slash == std::string_view::npos) return graph;
        rest.remove_prefix(slash + 1);
    }
    platform::Log::Warning("Cannot retrieve subgraph at invalid graph path {}", path);
    return nullptr;
}

platform::Object* VyreController::GetReferenceValue(std::string_view id, bool& valid) const {
    // Lets a caller tell an id that is stored with a null object, which is valid, from an id that
    // is not in the table.
    valid = false;
    if (_propertyNames.size() != _references.size()) return nullptr;
    for (std::size_t i = 0; i < _propertyNames.size(); ++i)
        if (_propertyNames[i] == id) {
            valid = true;
            return _references[i].Get();
        }
    return nullptr;
}

// An id already present is overwritten in place and a new one is appended to both lists, so this
// method does not create duplicates. With three names and two objects, the third name is dropped
// before the search.
void VyreController::SetReferenceValue(std::string_view id, platform::Object* object) {
    // Damaged lists: keep the pairs both hold, so the table is whole again.
    const std::size_t paired = std::min(_propertyNames.size(), _references.size());
    _propertyNames.resize(paired);
    _references.resize(paired);
    for (std::size_t i = 0; i < paired; ++i)
        if (_propertyNames[i] == id) {
            _references[i] = object;
            return;
        }
    _propertyNames.emplace_back(id);
    _references.emplace_back(object);
}

void VyreController::ClearReferenceValue(std::string_view id) {
    for (std::size_t i = 0; i < _propertyNames.size(); ++i)
        if (_propertyNames[i] == id) {
            _propertyNames.erase(_propertyNames.begin() + static_cast<std::ptrdiff_t>(i));
            // The name may lie beyond the end of a shorter object list, and then there is nothing
            // to erase there.
            if (i < _references.size())
                _references.erase(_references.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Drops the entries whose id is not in the given list and keeps the order of the rest. Stopping at
// the shorter list and adding to both in step means the two end up equally long, even if they were
// not before.
void VyreController::CleanupReferences(const std::vector<std::string>& existing) {
    std::vector<std::string> names;
    std::vector<platform::Ref<platform::Object>> refs;
    for (std::size_t i = 0; i < _propertyNames.size() && i < _references.size(); ++i)
        if (std::find(existing.begin(), existing.end(), _propertyNames[i]) != existing.end()) {
            names.push_back(_propertyNames[i]);
            refs.push_back(_references[i]);
        }
    _propertyNames = std::move(names);
    _references = std::move(refs);
}

void VyreController::Awake() {
    // This must come before OnEnable and Start, which use the instance but do not make one. The
    // controller is bound to the core even when it has no graph.
    if (VyreGraph* graph = GetGraphInstance()) graph->Initialize(this);
    VyreCore::Instance().Bind(this);
}

void VyreController::OnEnable() {
    // Runs again at each enabling, unlike the start input. Both are off by default.
    if (_graphInstance != nullptr && autoOnEnable)
        _graphInstance->ExecuteGraphInput(autoOnEnableInput, TargetData());
}

void VyreController::Start() {
    if (_graphInstance != nullptr && autoStart)
        _graphInstance->ExecuteGraphInput(autoStartInput, TargetData());
}

void VyreController::Update() {
    if (UpdateCallback.HasListeners()) UpdateCallback.Invoke();
}

void VyreController::OnDestroy() {
    // Taken out of the core first, so the core no longer holds this controller while its graph is
    // being stopped.
    VyreCore::Instance().Unbind(this);
    if (_graphInstance == nullptr) return;
    // Nothing the instance started may call back into it once it is gone: tweens of nested
    // sub-graphs, owned ones and every timer (the loop and fan-out ones that a graph stop leaves).
    _graphInstance->Stop();
    // Has to follow the stop, which leaves some timers running. The instance itself is freed
    // later, together with the controller.
    _graphInstance->KillTimers();
}

} // namespace Vyre
