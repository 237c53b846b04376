#pragma once
// Small nodes for tests: a pass-through that records its executions, a node with two outputs,
// and a node that fails.

#include "vyre/model/NodeBaseOf.h"

#include <string>
#include <vector>

namespace Vyre::test {

class PassNodeModel : public NodeModelBase {
public:
    // Set on the node's flow copy before it fires, when not empty.
    std::string setAttribute;
    RTTR_ENABLE(NodeModelBase)
};

// Records every execution (node id and its flow's attributes) into one shared trace.
class PassNode : public NodeBaseOf<PassNodeModel> {
public:
    static std::vector<std::string>& Trace();
    RTTR_ENABLE(NodeBaseOf<PassNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

class TwoOutNode : public NodeBaseOf<PassNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<PassNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

// Fails every execution with "broken".
class FailNode : public NodeBaseOf<PassNodeModel> {
public:
    RTTR_ENABLE(NodeBaseOf<PassNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

} // namespace Vyre::test
