/*
 * Holds the nodes and connections of one graph and moves flow between them. Flow enters through a
 * named input node or an event, and each output a node fires comes back to ExecuteNodeOutputs,
 * which runs the connected targets inside that call. Initialize must come before events, which are
 * dropped until then. Listeners and targets may change the graph while it runs, so dispatch walks
 * copies of its lists. Stopping tweens and killing timers are separate operations, and both
 * descend into the instances of subgraph nodes.
 */
#include "vyre/model/VyreGraph.h"

#include "vyre/controller/VyreController.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/nodes/graph/OutputNode.h"
#include "vyre/nodes/graph/SubGraphNode.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>

namespace Vyre {
namespace {

// Empty text counts as blank, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which a plain char can hold.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

VyreGraph::~VyreGraph() {
    // Callbacks of tweens still running point into this graph's nodes.
    Stop();
}

NodeBase* VyreGraph::AddNode(std::shared_ptr<NodeBase> node) {
    if (!LG_ASSERT(node != nullptr, "AddNode needs a node")) return nullptr;
    node->SetGraph(this);
    _nodes.push_back(std::move(node));
    return _nodes.back().get();
}

// Null entries are kept, unlike in AddNode, which is why walks over _nodes test for null.
void VyreGraph::SetNodes(const std::vector<std::shared_ptr<NodeBase>>& nodes) {
    _nodes = nodes;
    for (const auto& n : _nodes)
        if (n != nullptr) n->SetGraph(this);
}

void VyreGraph::SetConnections(const std::vector<std::shared_ptr<NodeConnection>>& connections) {
    _connections = connections;
}

// Connections share ownership of their end nodes, so they have to go as well before the node can
// be freed.
void VyreGraph::RemoveNode(NodeBase* node) {
    RemoveNodeConnections(node);
    std::erase_if(_nodes, [&](const std::shared_ptr<NodeBase>& n) { return n.get() == node; });
}

NodeBase* VyreGraph::GetNodeById(std::string_view id) const {
    for (const auto& n : _nodes)
        if (n != nullptr && n->Id() == id) return n.get();
    return nullptr;
}

// Matches the class itself or one derived from it, by the node's runtime type; the first in list
// order wins.
NodeBase* VyreGraph::GetNodeByType(const rttr::type& nodeType) const {
    for (const auto& n : _nodes)
        if (n != nullptr && rttr::type::get(*n).is_derived_from(nodeType)) return n.get();
    return nullptr;
}

// Counts output nodes only: in the list input, output A, branch, output B, the index of output B
// is 1. Gives -1 when the node is absent.
int VyreGraph::GetOutputIndex(const OutputNode* node) const {
    int index = 0;
    for (const auto& n : _nodes) {
        auto* output = dynamic_cast<const OutputNode*>(n.get());
        if (output == nullptr) continue;
        if (output == node) return index;
        ++index;
    }
    return -1;
}

std::shared_ptr<NodeBase> VyreGraph::SharedNode(const NodeBase* node) const {
    for (const auto& n : _nodes)
        if (n.get() == node) return n;
    return nullptr;
}

// Connecting the same two ports twice returns the existing connection, even an inactive one. A
// node that is not in this graph becomes a null end, which NodeConnection::IsValid rejects.
NodeConnection* VyreGraph::Connect(NodeBase* inputNode, int inputIndex, NodeBase* outputNode,
                                   int outputIndex) {
    for (const auto& c : _connections)
        if (c->inputNode.get() == inputNode && c->inputIndex == inputIndex &&
            c->outputNode.get() == outputNode && c->outputIndex == outputIndex)
            return c.get();
    _connections.push_back(std::make_shared<NodeConnection>(inputIndex, SharedNode(inputNode), outputIndex,
                                                            SharedNode(outputNode)));
    return _connections.back().get();
}

void VyreGraph::Disconnect(const NodeConnection* connection) {
    std::erase_if(_connections,
                  [&](const std::shared_ptr<NodeConnection>& c) { return c.get() == connection; });
}

void VyreGraph::RemoveNodeConnections(const NodeBase* node) {
    std::erase_if(_connections, [&](const std::shared_ptr<NodeConnection>& c) {
        return c->inputNode.get() == node || c->outputNode.get() == node;
    });
}

// Inactive connections count as connected here, although they carry no flow.
bool VyreGraph::HasOutputConnected(const NodeBase* node, int index) const {
    return std::any_of(_connections.begin(), _connections.end(),
                       [&](const auto& c) { return c->outputNode.get() == node && c->outputIndex == index; });
}

bool VyreGraph::HasInputConnected(const NodeBase* node, int index) const {
    return std::any_of(_connections.begin(), _connections.end(),
                       [&](const auto& c) { return c->inputNode.get() == node && c->inputIndex == index; });
}

// The pointers are borrowed from the graph and last only as long as their connections do.
std::vector<NodeConnection*> VyreGraph::GetInputConnections(const NodeBase* node) const {
    std::vector<NodeConnection*> out;
    for (const auto& c : _connections)
        if (c->inputNode.get() == node) out.push_back(c.get());
    return out;
}

std::vector<NodeConnection*> VyreGraph::GetOutputConnections(const NodeBase* node) const {
    std::vector<NodeConnection*> out;
    for (const auto& c : _connections)
        if (c->outputNode.get() == node) out.push_back(c.get());
    return out;
}

void VyreGraph::Initialize(VyreController* controller) {
    if (_initialized) return;
    _controller = controller;
    // Set before the nodes are initialized, so a nested call returns at once and an event sent
    // from a node's Initialize is dispatched instead of dropped.
    _initialized = true;
    // A node's Initialize may add nodes' listeners, never nodes; index so the loop stays valid.
    for (std::size_t i = 0; i < _nodes.size(); ++i)
        if (_nodes[i] != nullptr) _nodes[i]->Initialize();
    platform::GameObject* object = controller != nullptr ? controller->GetGameObject() : nullptr;
    variables.Initialize(object);
}

// Runs only the first input node with that name. True means an input was found, not that its
// execution succeeded.
bool VyreGraph::ExecuteGraphInput(std::string_view inputName, const NodeFlowData& flowData) {
    for (const auto& n : _nodes) {
        auto* input = dynamic_cast<InputNode*>(n.get());
        if (input != nullptr && input->Model().inputName == inputName) {
            input->Execute(flowData);
            return true;
        }
    }
    platform::Log::Warning("There is no input with name {}", inputName);
    return false;
}

void VyreGraph::ExecuteNodeOutputs(const NodeBase* node, int index, const NodeFlowData& flowData) {
    // Most ports have a single target: run it straight away. With several, take them all before
    // any runs, so connections changed by a target do not change this firing. The nodes are held
    // so a target that removes one cannot free it under us.
    std::shared_ptr<NodeBase> single;
    std::vector<std::shared_ptr<NodeBase>> several;
    for (const auto& c : _connections) {
        if (!c->active || c->outputNode.get() != node || c->outputIndex != index || c->inputNode == nullptr)
            continue;
        if (single == nullptr && several.empty()) {
            single = c->inputNode;
            continue;
        }
        // Moves the first target over when a second one turns up. For targets A, B, C: A waits in
        // `single`, B makes the list A, B, and C is appended, so connection order is kept.
        if (several.empty()) several.push_back(std::move(single));
        several.push_back(c->inputNode);
    }
    if (several.empty()) {
        if (single != nullptr) single->Execute(flowData);
        return;
    }
    for (const auto& target : several)
        target->Execute(flowData);
}

// A failed node never finishes, so it keeps adding to this total.
int VyreGraph::CurrentExecutionCount() const {
    int total = 0;
    for (const auto& n : _nodes)
        if (n != nullptr) total += n->GetExecutionCount();
    return total;
}

void VyreGraph::OutputExecuted(OutputNode* node, NodeFlowData& flowData) {
    OnOutput.Invoke(node, flowData);
}

void VyreGraph::AddActiveTween(IActiveTween* tween) {
    if (tween != nullptr) _activeTweens.emplace_back(tween);
}

// Matches by tween address, so every entry for this tween goes.
void VyreGraph::RemoveActiveTween(IActiveTween* tween) {
    // Entries whose tween was recycled meanwhile (killed elsewhere) go too.
    std::erase_if(_activeTweens, [&](const ActiveTweenHandle& h) { return h.tween == tween || !h.IsLive(); });
}

void VyreGraph::AddOwnedTween(IActiveTween* tween) {
    if (tween != nullptr) _ownedTweens.emplace_back(tween);
}

void VyreGraph::RemoveOwnedTween(IActiveTween* tween) {
    std::erase_if(_ownedTweens, [&](const ActiveTweenHandle& h) { return h.tween == tween || !h.IsLive(); });
}

namespace {

// Kills the matching live entries and drops them and every stale one. The kills run on a copy:
// a kill runs no callback, but the list must not move under the walk all the same.
template <typename Match> void KillTweens(std::vector<ActiveTweenHandle>& list, Match match) {
    std::vector<ActiveTweenHandle> stopping;
    for (const ActiveTweenHandle& h : list)
        if (h.IsLive() && match(h)) stopping.push_back(h);
    // Both the chosen and the stale entries leave the list before the first kill, so the list is
    // already up to date while the kills run.
    std::erase_if(list, [&](const ActiveTweenHandle& h) {
        return !h.IsLive() || std::find_if(stopping.begin(), stopping.end(), [&](const ActiveTweenHandle& s) {
                                  return s.tween == h.tween;
                              }) != stopping.end();
    });
    // Checked again, because an earlier kill in this walk may have ended this tween too, as when
    // it was listed twice.
    for (const ActiveTweenHandle& h : stopping)
        if (h.IsLive()) h.tween->Kill();
}

} // namespace

// A null target matches every active tween. Owned tweens are left alone; only Stop ends those.
void VyreGraph::StopActiveTweens(const void* target) {
    KillTweens(_activeTweens, [&](const ActiveTweenHandle& h) {
        return target == nullptr || h.tween->GetTweenTarget() == target;
    });
}

void VyreGraph::Stop() {
    StopActiveTweens(nullptr);
    KillTweens(_ownedTweens, [](const ActiveTweenHandle&) { return true; });
    for (const auto& n : _nodes)
        if (auto* sub = dynamic_cast<SubGraphNode*>(n.get()))
            if (VyreGraph* instance = sub->ExistingSubGraph()) instance->Stop();
}

ExtractedClipCache& VyreGraph::GetExtractedClipCache() {
    if (_extractedClipCache == nullptr) _extractedClipCache = std::make_unique<ExtractedClipCache>();
    return *_extractedClipCache;
}

void VyreGraph::KillTimers() {
    _timers.KillAll();
    for (const auto& n : _nodes)
        if (auto* sub = dynamic_cast<SubGraphNode*>(n.get()))
            if (VyreGraph* instance = sub->ExistingSubGraph()) instance->KillTimers();
}

void VyreGraph::SendEvent(std::string_view eventName, platform::Transform* target) {
    NodeFlowData data = NodeFlowDataFactory::Create(target);
    SendEvent(eventName, data);
}

// Node listeners run first, then callbacks. Callbacks receive the caller's own flow data by
// reference, so a change made by one is seen by the next and by the sender.
void VyreGraph::SendEvent(std::string_view eventName, NodeFlowData& flowData) {
    if (!_initialized) return;
    const std::string key(eventName);
    if (auto it = _nodeListeners.find(key); it != _nodeListeners.end()) {
        // A node added by a listener during this dispatch is not in the copy and waits for the
        // next event.
        const std::vector<NodeBase*> taking = it->second;
        for (NodeBase* node : taking) {
            // Removed by an earlier listener of this dispatch: it no longer listens.
            auto now = _nodeListeners.find(key);
            // RemoveListener erases the entry along with its last listener, so an iterator from
            // before the previous call could dangle. No entry means nobody is left to run.
            if (now == _nodeListeners.end()) break;
            if (std::find(now->second.begin(), now->second.end(), node) == now->second.end()) continue;
            node->Execute(flowData);
        }
    }
    if (auto it = _actionListeners.find(key); it != _actionListeners.end()) {
        // Copied only after the node listeners ran, so a callback one of them registered for this
        // event still fires now.
        const std::vector<FlowListener> taking = it->second;
        for (const FlowListener& callback : taking) {
            auto now = _actionListeners.find(key);
            if (now == _actionListeners.end()) break;
            if (std::find(now->second.begin(), now->second.end(), callback) == now->second.end()) continue;
            (*callback)(flowData);
        }
    }
}

void VyreGraph::AddListener(std::string_view eventName, NodeBase* node) {
    if (eventName.empty()) return;
    auto& list = _nodeListeners[std::string(eventName)];
    // Adding a node twice keeps one entry, so it runs once per event and a single RemoveListener
    // is enough.
    if (std::find(list.begin(), list.end(), node) == list.end()) list.push_back(node);
}

void VyreGraph::RemoveListener(std::string_view eventName, NodeBase* node) {
    auto it = _nodeListeners.find(std::string(eventName));
    if (it == _nodeListeners.end()) return;
    std::erase(it->second, node);
    if (it->second.empty()) _nodeListeners.erase(it);
}

void VyreGraph::AddListener(std::string_view eventName, const FlowListener& callback) {
    if (Blank(eventName)) {
        platform::Log::Warning("Invalid event name, cannot be null or whitespace.");
        return;
    }
    auto& list = _actionListeners[std::string(eventName)];
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}

void VyreGraph::RemoveListener(std::string_view eventName, const FlowListener& callback) {
    auto it = _actionListeners.find(std::string(eventName));
    if (it == _actionListeners.end()) return;
    std::erase(it->second, callback);
    if (it->second.empty()) _actionListeners.erase(it);
}

// Replaces all callbacks of the event but leaves its node listeners in place. During a dispatch of
// the same event, replaced callbacks that have not run yet are skipped.
void VyreGraph::SetListener(std::string_view eventName, const FlowListener& callback) {
    auto& list = _actionListeners[std::string(eventName)];
    list.clear();
    list.push_back(callback);
}

// Built from the outermost graph inwards: a graph "Fade" whose parent is the root "Main" gives
// "Main/Fade".
std::string VyreGraph::GraphPath() const {
    if (_parentGraph == nullptr) return name;
    return _parentGraph->GraphPath() + "/" + name;
}

// False until Initialize has supplied a controller.
bool VyreGraph::IsBound() const {
    return _controller != nullptr && _controller->IsGraphBound();
}

} // namespace Vyre
