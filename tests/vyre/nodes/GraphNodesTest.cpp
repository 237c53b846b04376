/*
 * Runs the variable, event and debug nodes in small graphs and checks what they leave behind. The
 * fixture holds a graph with an input node and a ship as target; a test connects its nodes to the
 * input and starts the flow, and the PassNodes it reaches write their ids to a trace shared by the
 * whole process. Expressions read names through a resolver that looks at flow attributes, graph
 * variables and global variables, and can also read settings of other nodes. Events go from a
 * sending node, or from the graph directly, to listening nodes and to callbacks in code. Failures
 * show as an error flag on the node and a warning in the captured log.
 */
#include "vyre/controller/VyreCore.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/expressions/GraphParameterResolver.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/event/OnCustomEventNode.h"
#include "vyre/nodes/event/SendCustomEventNode.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/nodes/logic/DebugNode.h"
#include "vyre/nodes/modifier/SetVariableNode.h"
#include "vyre/support/TestNodes.h"
#include "vyre/variables/VyreGlobalVariables.h"

#include "platform/core/RectTransform.h"
#include "support/TestWorld.h"

namespace Vyre::test {
namespace {

using platform::LogLevel;

// A graph in a world, started from its input with a target.
class GraphNodes : public platform::test::TestWorld {
protected:
    // The trace is static, so entries of an earlier test would still be in it without the clear.
    // The graph is initialized here, before the tests add their nodes; a node that listens for
    // events must therefore be initialized by the test itself.
    GraphNodes() {
        PassNode::Trace().clear();
        graph.name = "G";
        input = graph.AddNode<InputNode>();
        ship = platform::GameObject::Create("Ship");
        graph.Initialize(nullptr);
    }
    // The id set here is the text the node leaves in the trace when the flow reaches it.
    PassNode* Pass(const std::string& id) {
        auto* node = graph.AddNode<PassNode>();
        node->Model().id = id;
        return node;
    }
    // The node is connected to the input at once, so the next Run reaches it. Creating missing
    // variables and writing to the global set stay as the model has them until a test switches
    // them on.
    SetVariableNode* SetVariable(const std::string& name, const std::string& expression, rttr::type type) {
        auto* node = graph.AddNode<SetVariableNode>();
        node->Model().variableName = name;
        node->Model().expression = expression;
        node->Model().variableType = type;
        graph.Connect(node, 0, input, 0);
        return node;
    }
    void Run() { graph.ExecuteGraphInput("Input", NodeFlowDataFactory::Create(ship->GetTransform())); }

    VyreGraph graph;
    InputNode* input = nullptr;
    platform::GameObject* ship = nullptr;
};

TEST_F(GraphNodes, SetVariableCreatesOnceThenWritesWithTheDeclaredType) {
    auto* node = SetVariable("score", "2 + 3", rttr::type::get<int>());
    node->Model().enableCreate = true;
    Run();
    ASSERT_NE(graph.variables.GetVariable<int>("score"), nullptr);
    EXPECT_EQ(graph.variables.GetVariable<int>("score")->GetValue(), 5);
    // The expression reads the variable that the node is about to write: 5 from the first run
    // gives 5 * 2 = 10. The variable exists by now, so this run writes to it.
    node->Model().expression = "score * 2";
    Run();
    EXPECT_EQ(graph.variables.GetVariable<int>("score")->GetValue(), 10);
    EXPECT_FALSE(node->hasErrorsInExecution);
}

TEST_F(GraphNodes, SetVariableFailures) {
    // One row for each way to fail: a type that differs from the existing variable's, a missing
    // variable that may not be created, and a global write in a world that has no global
    // variables. The last row allows creation, so the missing global set is the only obstacle
    // left.
    struct Case {
        const char* name;
        rttr::type type;
        bool create, global;
        const char* warning;
    } cases[] = {
        {"count", rttr::type::get<float>(), false, false,
         "Cannot set existing variable of different type! Expecting int got float on node SetVariable1"},
        {"missing", rttr::type::get<int>(), false, false,
         "Variable missing doesn't exist, if you want to create enable it. on node SetVariable1"},
        {"count", rttr::type::get<int>(), true, true, "Global variables not found! on node SetVariable1"},
    };
    for (const Case& c : cases) {
        // A new graph for each row keeps the node's id at SetVariable1, which the expected
        // warnings contain.
        VyreGraph g;
        g.variables.AddVariable<int>("count", 1);
        auto* in = g.AddNode<InputNode>();
        auto* node = g.AddNode<SetVariableNode>();
        node->Model().variableName = c.name;
        node->Model().variableType = c.type;
        node->Model().expression = "1";
        node->Model().enableCreate = c.create;
        node->Model().isGlobal = c.global;
        auto* after = g.AddNode<PassNode>();
        g.Connect(node, 0, in, 0);
        g.Connect(after, 0, node, 0);
        g.Initialize(nullptr);
        PassNode::Trace().clear();
        g.ExecuteGraphInput("Input", NodeFlowData{});
        EXPECT_TRUE(node->hasErrorsInExecution) << c.warning;
        EXPECT_TRUE(log.Contains(LogLevel::WARNING, c.warning)) << c.warning;
        // A failed node does not pass the flow on, so the node behind it leaves no entry.
        EXPECT_TRUE(PassNode::Trace().empty());
    }
}

TEST_F(GraphNodes, SetVariableWithAnEmptyNamePassesTheFlowOn) {
    // A name of only spaces counts as empty. The write is skipped without stopping the flow, so
    // After is reached and no variable is made.
    auto* node = SetVariable(" ", "1", rttr::type::get<int>());
    graph.Connect(Pass("After"), 0, node, 0);
    Run();
    EXPECT_EQ(PassNode::Trace(), std::vector<std::string>{"After"});
    EXPECT_EQ(graph.variables.Count(), 0u);
}

TEST_F(GraphNodes, SetVariableTakesADerivedObjectIntoATransformVariableOnEveryRun) {
    // The third argument gives the object a RectTransform, whose reference type differs from the
    // Transform type declared for the variable.
    auto* panel = platform::GameObject::Create("Panel", nullptr, true);
    auto* node = SetVariable("where", "panel", rttr::type::get<platform::Ref<platform::Transform>>());
    node->Model().enableCreate = true;
    graph.variables.AddVariable<platform::Ref<platform::RectTransform>>("panel", panel->GetRectTransform());
    Run();
    // The two runs take different paths: the first creates the variable, the second finds it and
    // must accept the derived object against the existing type.
    Run();
    EXPECT_FALSE(node->hasErrorsInExecution);
    ASSERT_NE(graph.variables.GetVariable<platform::Ref<platform::Transform>>("where"), nullptr);
    EXPECT_EQ(graph.variables.GetVariable<platform::Ref<platform::Transform>>("where")->GetValue().Get(),
              panel->GetTransform());
}

TEST_F(GraphNodes, GlobalSetVariableWritesTheGlobalSet) {
    // The node finds this component through the world; nothing connects it to the graph. The value
    // must land there and leave no variable of that name in the graph.
    auto* globals = platform::GameObject::Create("Globals")->AddComponent<VyreGlobalVariables>();
    auto* node = SetVariable("lives", "3", rttr::type::get<int>());
    node->Model().enableCreate = true;
    node->Model().isGlobal = true;
    Run();
    ASSERT_NE(globals->variables().GetVariable<int>("lives"), nullptr);
    EXPECT_EQ(globals->variables().GetVariable<int>("lives")->GetValue(), 3);
    EXPECT_FALSE(graph.variables.HasVariable("lives"));
}

TEST_F(GraphNodes, TheResolverReadsAttributesThenVariablesThenGlobals) {
    auto* globals = platform::GameObject::Create("Globals")->AddComponent<VyreGlobalVariables>();
    // The values are chosen so that each result tells its source. The name a is global (1) and in
    // the graph (2), b is in the graph (3) and an attribute (30), and g is global only (7).
    globals->variables().AddVariable<int>("a", 1);
    globals->variables().AddVariable<int>("g", 7);
    graph.variables.AddVariable<int>("a", 2);
    graph.variables.AddVariable<int>("b", 3);
    ship->GetTransform()->SetLocalPosition({4, 5, 6});
    NodeFlowData data = NodeFlowDataFactory::Create(ship->GetTransform());
    data.SetAttribute("b", 30);
    GraphParameterResolver resolver(&graph);
    EXPECT_EQ(resolver.Resolve("a", &data).get_value<int>(), 2);
    EXPECT_EQ(resolver.Resolve("b", &data).get_value<int>(), 30);
    EXPECT_EQ(resolver.Resolve("g", &data).get_value<int>(), 7);
    // A dotted name starts at an attribute and follows properties from there, down to a single
    // component of a vector: y of (4, 5, 6) is 5.
    EXPECT_EQ(resolver.Resolve("target.localPosition", &data).get_value<glm::vec3>(), glm::vec3(4, 5, 6));
    EXPECT_EQ(resolver.Resolve("target.localPosition.y", &data).get_value<float>(), 5.0f);
    EXPECT_FALSE(resolver.hasErrorInResolving);
    EXPECT_FALSE(resolver.Resolve("nothing", &data).is_valid());
    EXPECT_EQ(resolver.errorMessage, "Variable nothing not found.");
    // When a step of the path does not exist, the message names the whole path, unlike the one for
    // a plain name.
    EXPECT_FALSE(resolver.Resolve("target.nope.x", &data).is_valid());
    EXPECT_EQ(resolver.errorMessage, "Nested property lookup target.nope.x not found.");
    EXPECT_TRUE(
        resolver.Resolve("controller", &data).is_valid()); // reserved, without a controller: no object
    EXPECT_FALSE(resolver.hasErrorInResolving);
}

TEST_F(GraphNodes, NodeReferencesReadOtherNodesSettingsEvaluatingExpressions) {
    auto* send = graph.AddNode<SendCustomEventNode>();
    send->Model().eventName.isExpression = true;
    // Reading this setting from outside evaluates its expression: a is 21, so the result is the
    // text "42". The variableName of the other node is a plain value and comes back as it stands.
    send->Model().eventName.expression = "String(a * 2)";
    graph.variables.AddVariable<int>("a", 21);
    auto* other = graph.AddNode<SetVariableNode>();
    other->Model().variableName = "score";
    GraphParameterResolver resolver(&graph);
    EXPECT_EQ(resolver.Resolve("$SendCustomEvent1.eventName", nullptr).to_string(), "42");
    EXPECT_EQ(resolver.Resolve("$SetVariable1.variableName", nullptr).to_string(), "score");
    // A reference to a node that does not exist gives an empty value and raises no error, so a
    // caller has to check the value itself.
    EXPECT_FALSE(resolver.Resolve("$NoNode.x", nullptr).is_valid());
    EXPECT_FALSE(resolver.hasErrorInResolving); // a reference always counts as found
}

TEST_F(GraphNodes, AReferenceChainBackToItselfFailsTheEvaluation) {
    auto* send = graph.AddNode<SendCustomEventNode>();
    send->Model().eventName.isExpression = true;
    // The setting refers to itself, so evaluating it leads straight back to it. The evaluation has
    // to end as an error on the node, with one warning rather than one for each level.
    send->Model().eventName.expression = "$SendCustomEvent1.eventName";
    graph.Connect(send, 0, input, 0);
    Run();
    EXPECT_TRUE(send->hasErrorsInExecution);
    EXPECT_EQ(log.Count(LogLevel::WARNING), 1u);
}

TEST_F(GraphNodes, CustomEventsRunListenersCompletelyBeforeTheSenderContinues) {
    auto* listen = graph.AddNode<OnCustomEventNode>();
    listen->Model().eventName = "Boom";
    auto* send = graph.AddNode<SendCustomEventNode>();
    send->Model().eventName = StringParameter(std::string("Boom"));
    auto* heard = Pass("Heard");
    auto* after = Pass("After");
    graph.Connect(send, 0, input, 0);
    graph.Connect(heard, 0, listen, 0);
    graph.Connect(after, 0, send, 0);
    // The fixture initialized the graph before this node existed, so the node has to be
    // initialized here to hear the event. Its event name is set first.
    listen->Initialize();
    std::vector<bool> codeSawTarget;
    auto callback = MakeFlowListener([&](NodeFlowData& data) {
        codeSawTarget.push_back(data.HasAttribute("target"));
        data.SetAttribute("fromCode", std::string("yes"));
    });
    graph.AddListener("Boom", callback);
    // Adding the same listener again has no effect; each run adds one entry to codeSawTarget, not
    // two.
    graph.AddListener("Boom", callback); // once
    Run();
    // The code listener changed the sender's own data, which its output then carries.
    EXPECT_EQ(PassNode::Trace(), (std::vector<std::string>{"Heard", "After fromCode=yes"}));
    EXPECT_EQ(codeSawTarget, std::vector<bool>{true});
    // Without its data the event carries no target.
    send->Model().sendData = BoolParameter(false);
    Run();
    EXPECT_EQ(codeSawTarget, (std::vector<bool>{true, false}));
    // Only the callback goes. The listening node still hears the third run, so the trace grows by
    // two entries on each of the three runs, to six, while codeSawTarget stays at two.
    graph.RemoveListener("Boom", callback);
    Run();
    EXPECT_EQ(codeSawTarget.size(), 2u);
    EXPECT_EQ(PassNode::Trace().size(), 6u);
}

TEST_F(GraphNodes, AnEventThatSendsItselfStopsAtTheNestingBound) {
    auto* listen = graph.AddNode<OnCustomEventNode>();
    listen->Model().eventName = "Again";
    auto* send = graph.AddNode<SendCustomEventNode>();
    send->Model().eventName = StringParameter(std::string("Again"));
    // The listener's output leads back to the sender of the same event, a loop that would
    // otherwise recurse until the stack is used up.
    graph.Connect(send, 0, listen, 0);
    listen->Initialize();
    graph.SendEvent("Again", ship->GetTransform());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "Executions nested deeper than"));
    // The count is shared by all nodes, so every level must give its share back even when the
    // bound cuts the recursion off. A remainder would bring later executions closer to the bound.
    EXPECT_EQ(NodeBase::NestedExecutions(), 0);
}

TEST_F(GraphNodes, ListenersRemovedDuringADispatchAreSkippedAndAddedOnesWait) {
    std::vector<std::string> calls;
    FlowListener second = MakeFlowListener([&](NodeFlowData&) { calls.push_back("second"); });
    FlowListener third = MakeFlowListener([&](NodeFlowData&) { calls.push_back("third"); });
    // Changes the list from inside a dispatch. The removed listener comes later in the same round
    // and must not run any more, and the added one must wait for the next event.
    FlowListener first = MakeFlowListener([&](NodeFlowData&) {
        calls.push_back("first");
        graph.RemoveListener("E", second);
        graph.AddListener("E", third);
    });
    graph.AddListener("E", first);
    graph.AddListener("E", second);
    graph.SendEvent("E", nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    graph.SendEvent("E", nullptr);
    // In the second round the first listener runs again; second is already gone, and adding third
    // once more does not register it twice, so it is called once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "third"}));
    graph.AddListener("  ", first);
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Invalid event name, cannot be null or whitespace."));
}

TEST_F(GraphNodes, DebugNodeLogsTextThenValueOrTheWholeFlow) {
    auto* debug = graph.AddNode<DebugNode>();
    debug->Model().text = "hello";
    debug->Model().variable = "speed";
    graph.variables.AddVariable<float>("speed", 2.5f);
    graph.Connect(debug, 0, input, 0);
    Run();
    // The text and the value are separate log entries, text first, so they are the last two lines
    // after the run. Earlier lines may exist, which is why the check counts from the end.
    auto lines = log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "hello");
    EXPECT_EQ(lines.back().text, "2.5");
    debug->Model().debugFlowData = true;
    NodeFlowData data;
    data.SetAttribute("n", 3);
    data.SetAttribute("none", rttr::variant());
    // Called directly with data made by hand, so the whole output is known. The heading carries
    // the node's id, each attribute gets a line of its own, and one without a value is listed with
    // nothing behind the colon.
    debug->DebugFlowData(data);
    EXPECT_EQ(log.Lines().back().text, "Debugging NodeFlowData [Debug1]\nn : 3\nnone : \n");
}

} // namespace
} // namespace Vyre::test
