/*
 * Builds small graphs node by node, hands them to controllers living in a test world, and reads
 * back which pass nodes fired and in what order. A graph reaches its controller either as an asset
 * or as bound data, and in both cases the controller runs a copy, so tests look up nodes again in
 * the controller's own graph. Two pieces of state are shared by all tests here: the static trace
 * of PassNode, which the fixture empties, and the VyreCore singleton, through which events reach
 * the controllers. The sub-graph fixture extends the plain one with a graph nested in another.
 */
#include "vyre/controller/VyreController.h"
#include "vyre/controller/VyreCore.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/event/OnCustomEventNode.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/nodes/graph/OutputNode.h"
#include "vyre/nodes/graph/SubGraphNode.h"
#include "vyre/support/TestNodes.h"

#include "support/TestWorld.h"

namespace Vyre::test {
namespace {

using platform::GameObject;
using platform::LogLevel;

class Controllers : public platform::test::TestWorld {
protected:
    // The trace is static and would otherwise still hold the entries of an earlier test.
    Controllers() { PassNode::Trace().clear(); }

    // An input named `inputName` leading to a pass node with id `id`.
    static void AddEntry(VyreGraph& graph, const std::string& inputName, const std::string& id) {
        // Connect takes the receiving node and its input port first, then the sending node and its
        // output port. The flow here goes from the input node to the pass node.
        auto* input = graph.AddNode<InputNode>();
        input->Model().inputName = inputName;
        auto* pass = graph.AddNode<PassNode>();
        pass->Model().id = id;
        graph.Connect(pass, 0, input, 0);
    }
    // The returned pointer is not owning: the component belongs to the game object, which Adopt
    // moves into the world.
    VyreController* Spawn(const std::string& name, VyreGraph* asset, bool bound = false) {
        auto object = std::make_unique<GameObject>(name);
        auto* controller = object->AddComponent<VyreController>();
        if (bound)
            controller->BindGraph(asset);
        else
            controller->SetGraphAsset(asset);
        // Both flags have to be set before Adopt, because adopting already enables the controller.
        // The bound graph test sees "Enabled" in the trace without a single Step.
        controller->autoOnEnable = true;
        controller->autoStart = true;
        world.Adopt(std::move(object));
        return controller;
    }
};

// The first "Enabled" comes from adopting the object, "Started" from the first Step, and the
// second "Enabled" from switching the controller off and on.
TEST_F(Controllers, EnableRunsBeforeStartAndAgainOnEveryReenable) {
    VyreGraph asset;
    asset.name = "Panel";
    AddEntry(asset, "OnEnableInput", "Enabled");
    AddEntry(asset, "StartInput", "Started");
    auto* controller = Spawn("Panel", &asset);
    Step();
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    // A second frame gives the start input a chance to run again. The trace holds "Started" once,
    // so re-enabling does not repeat it.
    Step();
    EXPECT_EQ(PassNode::Trace(), (std::vector<std::string>{"Enabled", "Started", "Enabled"}));
    // The asset itself never runs: the controller works on its own instance.
    EXPECT_NE(controller->Graph(), &asset);
    // The nodes of the copy must point back to the copy. A pointer left on the asset would make
    // them run against the wrong graph.
    EXPECT_EQ(controller->Graph()->Nodes()[0]->Graph(), controller->Graph());
    EXPECT_EQ(controller->Graph()->GraphPath(), "Panel");
}

// Binding stores the graph as data instead of keeping a pointer to it, which is why the asset
// pointer is null while a graph instance exists.
TEST_F(Controllers, ABoundGraphIsRebuiltFromItsBytesAsBound) {
    VyreGraph source;
    AddEntry(source, "OnEnableInput", "Enabled");
    auto* controller = Spawn("Panel", &source, true);
    EXPECT_TRUE(controller->IsGraphBound());
    EXPECT_EQ(controller->graphAsset(), nullptr);
    ASSERT_NE(controller->Graph(), nullptr);
    // The source graph was never given a name, so this one comes from the binding. It is also the
    // root of the graph paths, as the sub-graph tests show.
    EXPECT_EQ(controller->Graph()->name, "Bound");
    EXPECT_TRUE(controller->Graph()->IsBound());
    EXPECT_EQ(controller->Graph()->Nodes()[1]->Graph(), controller->Graph());
    EXPECT_EQ(PassNode::Trace(), std::vector<std::string>{"Enabled"});
    // A stored self position outside the list is a read error, not a write past the list.
    auto* broken = Spawn("Broken", nullptr);
    // The bytes are copied from a controller that reads them correctly, so the index of 40 is the
    // one damaged value and the null result can be put down to it.
    broken->_boundGraphData = controller->_boundGraphData;
    broken->_selfReferenceIndex = 40;
    EXPECT_EQ(broken->GetGraphInstance(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::ERROR, "outside its reference list"));
}

// Both controllers share one name and one asset, so they can be told apart only by the transform
// that arrives as the target.
TEST_F(Controllers, BroadcastsGiveEachControllerItsOwnTargetUnlessTheDataHasOne) {
    VyreGraph asset;
    auto* listen = asset.AddNode<OnCustomEventNode>();
    listen->Model().eventName = "Ping";
    auto* pass = asset.AddNode<PassNode>();
    pass->Model().id = "Heard";
    asset.Connect(pass, 0, listen, 0);
    auto* a = Spawn("Same", &asset);
    auto* b = Spawn("Same", &asset);
    b->SetEnabled(false); // disabled controllers still hear broadcasts
    std::vector<platform::Transform*> targets;
    // One listener serves both controllers, so the vector also records the order in which they
    // were reached.
    auto recordTargets = MakeFlowListener([&](NodeFlowData& data) { targets.push_back(data.GetTarget()); });
    a->AddListener("Ping", recordTargets);
    b->AddListener("Ping", recordTargets);
    // Starts as true so that the later check also fails if the core listener is never called.
    bool coreSawTarget = true;
    auto core = MakeFlowListener([&](NodeFlowData& data) { coreSawTarget = data.HasAttribute("target"); });
    VyreCore::Instance().AddListener("Ping", core);
    NodeFlowData data;
    VyreCore::Instance().SendEvent("Ping", &data);
    // The controllers are reached in the order they were spawned, each with its own transform
    // filled in.
    EXPECT_EQ(targets, (std::vector<platform::Transform*>{a->GetTransform(), b->GetTransform()}));
    // The target is given to each controller separately, and the core's own listeners get the data
    // without it.
    EXPECT_FALSE(coreSawTarget);
    targets.clear();
    NodeFlowData withTarget = NodeFlowDataFactory::Create(a->GetTransform());
    VyreCore::Instance().SendEvent("Ping", &withTarget);
    // A target already in the data wins: the second controller reports the transform of the first.
    EXPECT_EQ(targets, (std::vector<platform::Transform*>{a->GetTransform(), a->GetTransform()}));
    // With duplicate names the lookup returns the controller spawned first.
    EXPECT_EQ(VyreCore::Instance().GetControllerByName("Same"), a);
    // The singleton outlives this test while the listener refers to a local variable, so it must
    // be removed before the function returns.
    VyreCore::Instance().RemoveListener("Ping", core);
}

// The first listener destroys the second controller while the event is still being handed out. The
// broadcast must notice this before it reaches the second one.
TEST_F(Controllers, AControllerDestroyedDuringABroadcastIsSkipped) {
    VyreGraph asset;
    auto* first = Spawn("First", &asset);
    auto* second = Spawn("Second", &asset);
    int heardBySecond = 0;
    first->AddListener(
        "Go", MakeFlowListener([&](NodeFlowData&) { world.DestroyImmediate(second->GetGameObject()); }));
    second->AddListener("Go", MakeFlowListener([&](NodeFlowData&) { ++heardBySecond; }));
    // Null data is accepted: the listener still runs, as the destroyed controller proves.
    VyreCore::Instance().SendEvent("Go", nullptr);
    EXPECT_EQ(heardBySecond, 0);
    // Destruction also takes the controller off the core's list, leaving just the first.
    EXPECT_EQ(VyreCore::Instance().Controllers().size(), 1u);
}

TEST_F(Controllers, TheReferenceTableKeepsItsListsParallelAndDistrustsDamagedOnes) {
    auto* controller = Spawn("Table", nullptr);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    controller->SetReferenceValue("icon", a);
    // Setting a name that exists replaces its reference. A second entry would leave two matches
    // for one name.
    controller->SetReferenceValue("icon", b);
    bool valid = false;
    EXPECT_EQ(controller->GetReferenceValue("icon", valid), b);
    EXPECT_TRUE(valid);
    EXPECT_EQ(controller->_propertyNames.size(), 1u);
    // Clearing removes the entry from both lists, since position is what ties a name to its
    // reference.
    controller->ClearReferenceValue("icon");
    EXPECT_TRUE(controller->_propertyNames.empty() && controller->_references.empty());
    // Two names against one reference is a state the setters do not produce, so it is written into
    // the fields directly.
    controller->_propertyNames = {"x", "y"};
    controller->_references = {a};
    // The position of "x" does have a reference, yet the lookup refuses the whole table while the
    // lengths differ.
    EXPECT_EQ(controller->GetReferenceValue("x", valid), nullptr);
    EXPECT_FALSE(valid);
    // Writing first cuts both lists to the shorter length, which drops "y", and then appends "z".
    // After that "x" can be read again and still gives its old reference.
    controller->SetReferenceValue("z", b);
    EXPECT_EQ(controller->_propertyNames, (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(controller->GetReferenceValue("x", valid), a);
}

TEST(VyreCore, VersionNumberAndText) {
    EXPECT_EQ(VyreCore::GetVersionNumber(), 4006);
    // The number holds three parts in steps of a thousand: 1002003 is 1, 2 and 3, and 4006 is 0, 4
    // and 6. The text gets shorter for 6, which gives "0.6", and for 0, which gives "0". A
    // negative number reads as 0.
    struct Case {
        int number;
        const char* text;
    } cases[] = {{4006, "0.4.6"}, {1002003, "1.2.3"}, {1000000, "1.0.0"}, {6, "0.6"}, {0, "0"}, {-5, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(VyreCore::GetVersionString(c.number), c.text) << c.number;
}

// A parent graph whose sub-graph node embeds `inner`, bound into a controller.
class SubGraphs : public Controllers {
protected:
    SubGraphs() {
        inner.name = "Inner";
        auto* in1 = inner.AddNode<InputNode>();
        // This second input has no connection. A flow that entered here would reach no output, so
        // the trace shows which input node was used.
        inner.AddNode<InputNode>()->Model().inputName = "Second";
        auto* out1 = inner.AddNode<OutputNode>();
        auto* out2 = inner.AddNode<OutputNode>();
        auto* two = inner.AddNode<TwoOutNode>();
        inner.Connect(two, 0, in1, 0);
        // The ports are crossed on purpose. The output fired first leads to the first output node,
        // so the outer trace reads Port0 and then Port1.
        inner.Connect(out1, 0, two, 1); // TwoOutNode fires 1 first, then 0
        inner.Connect(out2, 0, two, 0);
        auto* input = outer.AddNode<InputNode>();
        input->Model().inputName = "OnEnableInput";
        sub = outer.AddNode<SubGraphNode>();
        sub->Model().useAsset = true;
        sub->Model().graphAsset = &inner;
        outer.Connect(sub, 1, input, 0); // the inner graph's second input
        for (int port = 0; port < 2; ++port) {
            auto* pass = outer.AddNode<PassNode>();
            pass->Model().id = "Port" + std::to_string(port);
            outer.Connect(pass, 0, sub, port);
        }
    }

    // Members are destroyed in reverse order, so the outer graph, whose node points to this one,
    // goes first.
    VyreGraph inner;
    VyreGraph outer;
    // Belongs to the outer graph. A controller runs a copy, so tests use this node for its id and
    // not for its state.
    SubGraphNode* sub = nullptr;
};

TEST_F(SubGraphs, EveryInputEntersTheFirstInputNodeAndOutputsFireTheirPorts) {
    auto* controller = Spawn("Panel", &outer, true);
    VyreGraph* root = controller->Graph();
    // The node must be fetched from the controller's graph by id, because the fixture's own node
    // is not the one that ran.
    auto* instanceNode = static_cast<SubGraphNode*>(root->GetNodeById(sub->Id()));
    ASSERT_NE(instanceNode->ExistingSubGraph(), nullptr);
    // The ports follow the inner graph: two input nodes and two output nodes give two of each.
    EXPECT_EQ(instanceNode->InputCount(), 2);
    EXPECT_EQ(instanceNode->OutputCount(), 2);
    EXPECT_EQ(PassNode::Trace(), (std::vector<std::string>{"Port0", "Port1"}));
    EXPECT_EQ(root->CurrentExecutionCount(), 0);
    // The path of a nested graph is the path of its parent followed by the id of the node that
    // holds it.
    EXPECT_EQ(instanceNode->ExistingSubGraph()->GraphPath(), "Bound/" + sub->Id());
    // Paths given to the controller are relative to its root graph, so the empty path is the root
    // itself.
    EXPECT_EQ(controller->GetGraphAtPath(""), root);
    EXPECT_EQ(controller->GetGraphAtPath(sub->Id()), instanceNode->ExistingSubGraph());
    EXPECT_EQ(controller->GetGraphAtPath("Input1"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Cannot retrieve subgraph at invalid graph path Input1"));
}

// The first copy of the inner graph is legitimate. The error comes one level deeper, where the
// node "Again" would embed the same asset inside itself, and the path in the message names that
// node.
TEST_F(SubGraphs, AGraphThatContainsItsOwnAssetStopsWithAnErrorNamingIt) {
    auto* self = inner.AddNode<SubGraphNode>();
    self->Model().id = "Again";
    self->Model().useAsset = true;
    self->Model().graphAsset = &inner;
    auto* controller = Spawn("Panel", &outer, true);
    ASSERT_NE(controller->Graph(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(
        LogLevel::ERROR, "graph Inner contains itself as a sub-graph at Bound/" + sub->Id() + "/Again"));
    // Only the recursive node is cut off. The rest of the inner graph still runs and fires both
    // ports.
    EXPECT_EQ(PassNode::Trace(), (std::vector<std::string>{"Port0", "Port1"}));
}

} // namespace
} // namespace Vyre::test
