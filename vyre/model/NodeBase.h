#pragma once
// Base of every node of a graph. A node holds its settings in a model object, belongs to one
// graph, and runs through Execute: each execution works on its own copy of the flow data, fires
// outputs to the nodes connected to them, and finishes (or, once the node has failed, never does:
// a failed node stays silent and stays executing for the life of its graph instance).
//
// Executions nest: an output runs its targets inside the call that fired it, and an event sent by
// a node runs its listeners inside the sender. A cycle of nodes that complete at once, or events
// that send themselves, would nest without end; past MAX_NESTED_EXECUTIONS the node that would go
// deeper fails instead, and the frames below it unwind normally.

#include "vyre/execution/NodeFlowData.h"
#include "vyre/expressions/GraphParameterResolver.h"
#include "vyre/expressions/ParameterT.h"
#include "vyre/model/NodeMetadata.h"
#include "vyre/model/NodeModelBase.h"

#include "platform/core/Result.h"

#include <memory>
#include <rttr/type>
#include <string>
#include <vector>

namespace Vyre {

class VyreController;
class VyreGraph;

class NodeBase {
public:
    static constexpr int MAX_NESTED_EXECUTIONS = 200;

    virtual ~NodeBase() = default;

    // A node of `nodeClass` (a registered class deriving from NodeBase with a default
    // constructor) for `graph`, with a fresh model. It is not added to the graph.
    static platform::Result<std::shared_ptr<NodeBase>> Create(const rttr::type& nodeClass, VyreGraph* graph);

    const std::string& Id() const;
    VyreGraph* Graph() const { return _graph; }
    VyreController* Controller() const;
    int Index() const; // position in the graph's node list, -1 when absent
    bool HasModel() const { return _model != nullptr; }
    NodeModelBase* GetModel() const { return _model.get(); }
    // "Vyre." + the registered class name, as messages name a node class.
    std::string QualifiedClassName() const;

    virtual int GetExecutionCount() const { return ExecutionCount; }
    virtual void SetExecutionCount(int value) { ExecutionCount = value; }
    virtual bool IsExecuting() const { return GetExecutionCount() > 0; }
    virtual int InputCount() const { return Metadata().inputCount; }
    virtual const std::vector<std::string>& InputLabels() const { return Metadata().inputLabels; }
    virtual int OutputCount() const { return Metadata().outputCount; }
    virtual const std::vector<std::string>& OutputLabels() const { return Metadata().outputLabels; }
    bool IsExperimental() const { return Metadata().experimental; }

    // Once, when the graph instance is initialized.
    virtual void Initialize() {}
    virtual void Remove() {}

    // The only way a node starts.
    void Execute(const NodeFlowData& flowData);
    // Fires output `index` with `flowData`, unless the node has failed.
    void OnExecuteOutput(int index, const NodeFlowData& flowData);
    // One execution finished, unless the node has failed.
    void OnExecuteEnd();
    // Logs message + " on node " + id (when the message is not empty) and marks the node failed.
    void SetError(const std::string& message);
    // True (and the node failed) when the flow holds no attribute `name`.
    bool CheckException(const NodeFlowData& flowData, const std::string& attributeName);
    // True (and the node failed with `message`) when `object` is null.
    bool CheckException(const void* object, const std::string& message);
    // The setting's value in this flow; a failed expression fails the node (the value is still
    // returned).
    template <typename T> T GetParameterValue(Parameter<T>& parameter, const NodeFlowData& flowData) {
        T value = parameter.GetValue(&ParameterResolver(), &flowData);
        if (parameter.isExpression && parameter.hasErrorInEvaluation) SetError(parameter.errorMessage);
        return value;
    }
    GraphParameterResolver& ParameterResolver();

    bool hasErrorsInExecution = false;
    int ExecutionCount = 0;

    // Set by the graph that holds the node (also after its nodes are read back from bytes).
    void SetGraph(VyreGraph* graph) {
        _graph = graph;
        _parameterResolver.reset();
    }
    // Replaces the model (editor, content and serializer use); the typed Model() checks its class.
    void SetModel(const std::shared_ptr<NodeModelBase>& model) { _model = model; }
    const std::shared_ptr<NodeModelBase>& ModelPointer() const { return _model; }

    // How deep executions nest at this moment, over all graphs.
    static int NestedExecutions();

    // Sets _model to a new default model of the node's class and gives it a unique id.
    virtual void CreateModel() = 0;

    RTTR_ENABLE()

protected:
    virtual void OnExecuteStart(NodeFlowData& flowData) = 0;
    // Makes the model's id unique in the graph (empty ids start from the class name).
    void MakeIdUnique();

    std::shared_ptr<NodeModelBase> _model;
    VyreGraph* _graph = nullptr;

private:
    const NodeMetadata& Metadata() const;
    mutable const NodeMetadata* _metadata = nullptr;
    std::unique_ptr<GraphParameterResolver> _parameterResolver;
};

} // namespace Vyre
