#pragma once
// A world with one controller running a graph built in the test: an input named "Input" starts
// the flows, and Probe nodes write what reached them into one trace.

#include "vyre/controller/VyreController.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/model/NodeBaseOf.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/tween/VyreTween.h"

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace Vyre::test {

class ProbeNodeModel : public NodeModelBase {
public:
    RTTR_ENABLE(NodeModelBase)
};

// Writes "<id> <target name>", then " index=<n>" when the flow has an integer "index" and
// " <name>=(x,y)" for each two-component vector.
class ProbeNode : public NodeBaseOf<ProbeNodeModel> {
public:
    static std::vector<std::string>& Trace();
    RTTR_ENABLE(NodeBaseOf<ProbeNodeModel>)

protected:
    void OnExecuteStart(NodeFlowData& flowData) override;
};

class NodeWorld : public platform::test::TestWorld {
protected:
    NodeWorld();
    ~NodeWorld() override;

    template <typename T> T* Add(const std::string& id) {
        T* node = asset.AddNode<T>();
        node->Model().id = id;
        return node;
    }
    ProbeNode* Probe(const std::string& id) { return Add<ProbeNode>(id); }
    // Connects `from`'s output to `to`'s input.
    void Link(NodeBase* from, NodeBase* to, int output = 0) { asset.Connect(to, 0, from, output); }
    // After the asset is built: a controller on a new object `name` under `parent` (a root when
    // null) runs it.
    VyreController* Spawn(platform::GameObject* parent = nullptr, const std::string& name = "Host");
    // The running instance's node with that id.
    template <typename T> T* Live(const std::string& id) {
        return dynamic_cast<T*>(controller->Graph()->GetNodeById(id));
    }
    void Run(platform::Transform* target);
    std::vector<std::string> Take() { return std::exchange(ProbeNode::Trace(), {}); }
    // Frames of a quarter second: timer durations in the tests are exact sums of them.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / 0.25f + 0.5f), 0.25f); }
    static platform::GameObject* Object(const std::string& name, platform::GameObject* parent = nullptr,
                                        bool rect = false) {
        return platform::GameObject::Create(name, parent, rect);
    }

    VyreGraph asset;
    InputNode* input = nullptr;
    VyreController* controller = nullptr;
};

} // namespace Vyre::test
