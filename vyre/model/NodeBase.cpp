/*
 * Creates nodes from their reflected class and runs them. Create attaches the graph and then
 * builds the model. Execute counts the run, checks the nesting depth and calls OnExecuteStart;
 * OnExecuteOutput hands results to the graph, and OnExecuteEnd takes the run off the count. After
 * SetError, no outputs are passed on and the count is no longer lowered.
 */
#include "vyre/model/NodeBase.h"

#include "vyre/debug/VyreEditorDebug.h"
#include "vyre/model/NodeIds.h"
#include "vyre/model/VyreGraph.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <fmt/format.h>

namespace Vyre {
namespace {

// One depth for all nodes and graphs, so a cycle that crosses graphs is counted too.
int nestedExecutions = 0;

// The destructor lowers the depth on every way out, exceptions included. Copying is deleted
// because a copy would lower it without having raised it.
struct NestingScope {
    NestingScope() { ++nestedExecutions; }
    ~NestingScope() { --nestedExecutions; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

} // namespace

int NodeBase::NestedExecutions() {
    return nestedExecutions;
}

platform::Result<std::shared_ptr<NodeBase>> NodeBase::Create(const rttr::type& nodeClass, VyreGraph* graph) {
    const std::string className = nodeClass.get_name().to_string();
    if (!nodeClass.is_valid() || !nodeClass.is_derived_from(rttr::type::get<NodeBase>()))
        return platform::MakeError("\"" + className + "\" is not a node class");
    rttr::variant made = nodeClass.create();
    // Node classes are registered with shared-pointer constructors, which hand back a pointer to
    // the class itself; the base pointer shares its ownership.
    rttr::variant raw = made.is_valid() ? made.extract_wrapped_value() : rttr::variant();
    bool ok = false;
    NodeBase* base = raw.is_valid() ? raw.convert<NodeBase*>(&ok) : nullptr;
    if (!ok || base == nullptr)
        return platform::MakeError("node class \"" + className + "\" has no default constructor");
    // The variant holds the typed shared pointer, so it is kept on the heap as the owner. The
    // aliasing constructor below then points at the base while keeping that variant, and with it
    // the node, alive.
    auto owner = std::make_shared<rttr::variant>(std::move(made));
    std::shared_ptr<NodeBase> node(owner, base);
    node->SetGraph(graph);
    node->CreateModel();
    return node;
}

GraphParameterResolver& NodeBase::ParameterResolver() {
    // Built on first use with the graph held at that moment, so the graph must be set before the
    // first call.
    if (_parameterResolver == nullptr) _parameterResolver = std::make_unique<GraphParameterResolver>(_graph);
    return *_parameterResolver;
}

const std::string& NodeBase::Id() const {
    // The result is a reference, so the empty id needs storage that outlives the call.
    static const std::string none;
    return _model != nullptr ? _model->id : none;
}

VyreController* NodeBase::Controller() const {
    return _graph != nullptr ? _graph->Controller() : nullptr;
}

int NodeBase::Index() const {
    if (_graph == nullptr) return -1;
    const auto& nodes = _graph->Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].get() == this) return static_cast<int>(i);
    return -1;
}

std::string NodeBase::QualifiedClassName() const {
    return "Vyre." + rttr::type::get(*this).get_name().to_string();
}

const NodeMetadata& NodeBase::Metadata() const {
    if (_metadata == nullptr) _metadata = &NodeMetadata::Of(rttr::type::get(*this));
    return *_metadata;
}

void NodeBase::MakeIdUnique() {
    if (_model == nullptr) return;
    std::string id = _model->id;
    if (id.empty()) {
        std::string className = rttr::type::get(*this).get_name().to_string();
        // Drops the last four characters, so "MoveNode" becomes "Move" and the first id tried is
        // "Move1". Shorter class names are kept whole.
        if (className.size() >= 4) className.resize(className.size() - 4);
        id = className + "1";
    }
    auto taken = [&](const std::string& candidate) {
        if (_graph == nullptr) return false;
        // The node itself is skipped, otherwise its own current id would count as taken.
        for (const auto& n : _graph->Nodes())
            if (n.get() != this && n != nullptr && n->Id() == candidate) return true;
        return false;
    };
    // Every candidate is checked against the whole graph, and the model keeps its old id until a
    // free one is found.
    while (taken(id))
        id = NodeIds::Next(id, "1");
    _model->id = id;
}

void NodeBase::Execute(const NodeFlowData& flowData) {
    VyreEditorDebug::Debug(platform::Time::GameTimePrecise(), Controller(), _graph, Id(),
                           flowData.GetTarget());
    // Raised before the depth check, so a run stopped there stays counted, as other failed runs
    // do.
    ++ExecutionCount;
    NodeFlowData copy = flowData;
    // Tested before the depth is raised: with a limit of 3, runs at depths 0, 1 and 2 go ahead and
    // a fourth one inside them is refused.
    if (nestedExecutions >= MAX_NESTED_EXECUTIONS) {
        SetError(fmt::format(
            "Executions nested deeper than {} (a cycle of nodes or of events that complete at "
            "once?); stopped at node {} of graph {}",
            MAX_NESTED_EXECUTIONS, Id(), _graph != nullptr ? _graph->GraphPath() : std::string()));
        return;
    }
    // Must be a named local; a temporary would lower the depth again before OnExecuteStart runs.
    NestingScope scope;
    OnExecuteStart(copy);
}

void NodeBase::OnExecuteOutput(int index, const NodeFlowData& flowData) {
    if (hasErrorsInExecution || _graph == nullptr) return;
    _graph->ExecuteNodeOutputs(this, index, flowData);
}

void NodeBase::OnExecuteEnd() {
    if (!hasErrorsInExecution) --ExecutionCount;
}

void NodeBase::SetError(const std::string& message) {
    // An empty message marks the node as failed without logging anything.
    if (!message.empty()) platform::Log::Warning("{} on node {}", message, Id());
    hasErrorsInExecution = true;
}

// True means the check failed and the error is already recorded, so the caller should stop.
bool NodeBase::CheckException(const NodeFlowData& flowData, const std::string& attributeName) {
    if (flowData.HasAttribute(attributeName)) return false;
    SetError("Attribute " + attributeName + " not found during execution of " + QualifiedClassName());
    return true;
}

bool NodeBase::CheckException(const void* object, const std::string& message) {
    if (object != nullptr) return false;
    SetError(message);
    return true;
}

} // namespace Vyre
