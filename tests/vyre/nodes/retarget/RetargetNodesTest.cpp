/*
 * Checks the nodes that hand a flow on to another object, or to many. Other and its Button exist
 * from the constructor; a test then adds its nodes, and BuildScene spawns the controller and hangs
 * the panel branch beneath it. A probe entry names the target that arrived, so the order of
 * entries is the order of the walk. Fan-outs with a delay are followed with Seconds, and failures
 * are read from the node's error flag and the log.
 */
#include "vyre/nodes/retarget/RetargetAdvancedNode.h"
#include "vyre/nodes/retarget/RetargetNode.h"
#include "vyre/nodes/retarget/RetargetToChildrenNode.h"
#include "vyre/nodes/ui/DestroyNode.h"
#include "vyre/support/NodeWorld.h"

#include "platform/core/World.h"

#include <gmock/gmock.h>

namespace Vyre::test {
namespace {

using platform::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Scene: Root > Host (the controller) > Panel > Inner > Button, and Root > Other > Button.
class Retargeting : public NodeWorld {
protected:
    Retargeting() {
        root = Object("Root");
        other = Object("Other", root);
        farButton = Object("Button", other);
    }
    // Call it after the nodes are added and linked, since Spawn sets the graph going. The panel
    // branch comes after Spawn because it hangs under the controller's object.
    void BuildScene() {
        Spawn(root);
        panel = Object("Panel", controller->GetGameObject());
        GameObject* inner = Object("Inner", panel);
        inner->SetActive(false);
        button = Object("Button", inner);
    }
    RetargetNode* Retarget(const std::string& id) {
        auto* node = Add<RetargetNode>(id);
        Link(input, node);
        Link(node, Probe("Probe"));
        return node;
    }
    RetargetNodeModel& Settings(const std::string& id) { return Live<RetargetNode>(id)->Model(); }

    GameObject *root, *other, *farButton, *panel = nullptr, *button = nullptr;
};

TEST_F(Retargeting, EachWayOfPickingTheTarget) {
    Retarget("R");
    BuildScene();
    platform::Transform* host = controller->GetTransform();

    // Without retarget the incoming target passes through.
    Run(host);
    EXPECT_THAT(Take(), ElementsAre("Probe Host"));

    // The settings build up over the runs: the name stays set when the reference is switched on,
    // and the reference when the expression is, so the checks also show that a reference wins over
    // a name and an expression over a reference.
    RetargetNodeModel& m = Settings("R");
    m.retarget = true;
    m.isChild = true;
    m.target.SetValue("Panel/Button"); // segments at any depth, inactive objects included
    Run(host);
    EXPECT_THAT(Take(), ElementsAre("Probe Button"));
    // Button is three levels below Host while the path has two names: Inner was skipped.
    EXPECT_EQ(button->GetTransform(), host->GetChild(0)->GetChild(0)->GetChild(0));

    m.isChild = false;
    m.target.SetValue("Root/Other/Button"); // the global lookup by path
    Run(host);
    EXPECT_THAT(Take(), ElementsAre("Probe Button"));

    m.useReference = true;
    m.targetReference = "panelRef";
    controller->SetReferenceValue("panelRef", panel);
    Run(host);
    EXPECT_THAT(Take(), ElementsAre("Probe Panel"));

    m.useExpression = true;
    // Here target is the incoming object, Host, so its parent is Root; had it been the referenced
    // Panel, the answer would be Host.
    m.targetExpression = "GetParent(target)";
    Run(host);
    EXPECT_THAT(Take(), ElementsAre("Probe Root"));
    EXPECT_FALSE(Live<RetargetNode>("R")->hasErrorsInExecution);
}

TEST_F(Retargeting, AnotherNodesSceneReferenceReadsAsTheObjectItNames) {
    auto* holder = Add<RetargetNode>("Holder"); // only holds the reference
    holder->Model().targetReference = "panelRef";
    auto* use = Retarget("Use");
    use->Model().retarget = use->Model().useReference = use->Model().useExpression = true;
    // Reads a setting of the node with the id Holder. Its text is panelRef, but the expression
    // gets the object stored on the controller under that id.
    use->Model().targetExpression = "$Holder.targetReference";
    BuildScene();
    // Set after the graph has started, so the id must be looked up when the flow runs.
    controller->SetReferenceValue("panelRef", panel);
    Run(controller->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("Probe Panel"));
    controller->ClearReferenceValue("panelRef"); // an id with no entry names nothing
    Run(controller->GetTransform());
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING, "No valid target found on node Use"));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Retargeting, FailuresNameTheNodeAndFireNothing) {
    struct Case {
        const char* what;
        bool retarget, isChild, useReference, useExpression;
        const char* name;
        const char* expression;
        bool withTarget;
        const char* warning;
    } cases[] = {
        {"no target", false, false, false, false, "", "", false, "No valid target found on node R"},
        {"child of null", true, true, false, false, "Panel", "", false,
         "Cannot retarget to a child of null in node R"},
        {"no such child", true, true, false, false, "Nope", "", true, "No valid target found on node R"},
        {"unset reference", true, false, true, false, "", "", true, "No valid target found on node R"},
        {"failing expression", true, false, true, true, "", "GetParent(1)", true,
         "Invalid parameters in GetParent function. on node R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VyreGraph graph;
        auto* in = graph.AddNode<InputNode>();
        auto* node = graph.AddNode<RetargetNode>();
        node->Model().id = "R";
        auto* probe = graph.AddNode<ProbeNode>();
        graph.Connect(node, 0, in, 0);
        graph.Connect(probe, 0, node, 0);
        graph.Initialize(nullptr);
        RetargetNodeModel& m = node->Model();
        m.retarget = c.retarget;
        m.isChild = c.isChild;
        m.useReference = c.useReference;
        m.useExpression = c.useExpression;
        m.target.SetValue(c.name);
        m.targetExpression = c.expression;
        // The log keeps growing over the cases and three rows expect the same text, so the count
        // is what proves that this case logged its own warning, and just one.
        const std::size_t warnings = log.Count(platform::LogLevel::WARNING);
        graph.ExecuteGraphInput("Input", c.withTarget ? NodeFlowDataFactory::Create(root->GetTransform())
                                                      : NodeFlowData());
        EXPECT_TRUE(node->hasErrorsInExecution);
        EXPECT_EQ(log.Count(platform::LogLevel::WARNING), warnings + 1);
        EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING, c.warning));
        EXPECT_THAT(Take(), IsEmpty());
    }
}

TEST_F(Retargeting, AdvancedFanOutWalksTheMatchesBackwardsWithStaggeredDelays) {
    auto* fan = Add<RetargetAdvancedNode>("Fan");
    Link(input, fan);
    Link(fan, Probe("P"));
    // Three "Slot"s under the hierarchy's root, told apart by their parents' names.
    BuildScene();
    for (GameObject* parent : {root, panel, other})
        Object("Slot", parent);
    RetargetAdvancedNodeModel& m = Live<RetargetAdvancedNode>("Fan")->Model();
    m.target = "Slot";
    m.findAll = true;
    m.inReverse = true;
    m.delay.SetValue(0.5f);
    Run(controller->GetTransform());
    // Breadth-first: Root's Slot, Other's Slot, Panel's Slot; in reverse the deepest comes first.
    std::vector<std::string> seen = Take();
    ASSERT_EQ(seen.size(), 1u);
    NodeBase* node = Live<RetargetAdvancedNode>("Fan");
    // The first match goes out at once, the others at 0.5 and 1 s. The node stays busy until the
    // last one's delay is over as well, at 3 × 0.5 = 1.5 s.
    EXPECT_TRUE(node->IsExecuting());
    Seconds(0.5f);
    EXPECT_EQ(Take().size(), 1u);
    Seconds(0.5f);
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_TRUE(node->IsExecuting());
    Seconds(0.5f);
    EXPECT_THAT(Take(), IsEmpty()); // no finishing output
    EXPECT_FALSE(node->IsExecuting());
}

TEST_F(Retargeting, AdvancedFanOutOrderAndFirstMatch) {
    auto* fan = Add<RetargetAdvancedNode>("Fan");
    auto* tag = Add<RetargetNode>("Up"); // reports each match by its parent
    Link(input, fan);
    Link(fan, tag);
    Link(tag, Probe("P"));
    BuildScene();
    // Created in another order than the one expected below, so the result has to come from the
    // walk through the levels: Root's Slot is at depth 1, Other's at 2, Panel's at 3.
    for (GameObject* parent : {panel, other, root})
        Object("Slot", parent);
    RetargetNodeModel& up = Live<RetargetNode>("Up")->Model();
    up.retarget = up.useReference = up.useExpression = true;
    up.targetExpression = "GetParent(target)";
    RetargetAdvancedNodeModel& m = Live<RetargetAdvancedNode>("Fan")->Model();
    m.target = "Slot";
    m.findAll = true;
    Run(controller->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("P Root", "P Other", "P Panel")); // breadth-first, no delay: at once
    m.inReverse = true;
    Run(controller->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("P Panel", "P Other", "P Root"));
    // One match is wanted now, and of the three Slots only Panel's lies below the controller.
    m.findAll = false;
    m.isChild = true; // under the controller only
    Run(controller->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("P Panel"));
    m.target = "Nothing";
    Run(controller->GetTransform());
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING, "Zero valid retargets found in node Fan"));
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Retargeting, ChildrenFanOutFiresEachChildThenFinishes) {
    auto* kids = Add<RetargetToChildrenNode>("Kids");
    Link(input, kids);
    Link(kids, Probe("Child"), 0);
    Link(kids, Probe("Done"), 1);
    BuildScene();
    GameObject* list = Object("List", root);
    for (const char* name : {"A", "B", "C"})
        Object(name, list);
    RetargetToChildrenNodeModel& m = Live<RetargetToChildrenNode>("Kids")->Model();
    Run(list->GetTransform());
    // The finish goes out with the list that came in, not with the last child.
    EXPECT_THAT(Take(), ElementsAre("Child A", "Child B", "Child C", "Done List"));
    Run(other->GetTransform()->GetChild(0)); // no children: only the finish, at once
    EXPECT_THAT(Take(), ElementsAre("Done Button"));

    m.inReverse = true;
    m.onChildDelay.SetValue(0.5f);
    m.onFinishDelay = 0.25f;
    Run(list->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("Child C"));
    // B is due at 0.5 s and A at 1 s, so one second collects both in order.
    Seconds(1.0f);
    EXPECT_THAT(Take(), ElementsAre("Child B", "Child A"));
    Seconds(0.5f);
    EXPECT_THAT(Take(), IsEmpty());
    Seconds(0.25f); // 3 × 0.5 + 0.25
    EXPECT_THAT(Take(), ElementsAre("Done List"));
}

TEST_F(Retargeting, ChildrenFanOutWorksOnTheChildrenItStartedWith) {
    auto* kids = Add<RetargetToChildrenNode>("Kids");
    auto* destroy = Add<DestroyNode>("Destroy");
    // The probe sits in front of Destroy so that the name is noted while the child still exists.
    auto* seen = Probe("Child");
    Link(input, kids);
    Link(kids, seen, 0);
    Link(seen, destroy);
    Link(kids, Probe("Done"), 1);
    BuildScene();
    GameObject* list = Object("List", root);
    for (const char* name : {"A", "B", "C"})
        Object(name, list);
    // Removal has to be immediate for the list to shrink during the walk. A walk by live index
    // would take A at 0, then find C at 1 and miss B, so the node must hold on to the children it
    // began with.
    Live<DestroyNode>("Destroy")->Model().immediate = true;
    // Each flow removes the child it got: the live count shrinks under the walk.
    Run(list->GetTransform());
    EXPECT_THAT(Take(), ElementsAre("Child A", "Child B", "Child C", "Done List"));
    EXPECT_EQ(list->GetTransform()->ChildCount(), 0u);
}

TEST_F(Retargeting, ANonFiniteDelayIsAnErrorOnTheNode) {
    auto* kids = Add<RetargetToChildrenNode>("Kids");
    Link(input, kids);
    Link(kids, Probe("Child"), 0);
    BuildScene();
    RetargetToChildrenNodeModel& m = Live<RetargetToChildrenNode>("Kids")->Model();
    m.onChildDelay.isExpression = true;
    // Gives infinity at run time. The first child would need no wait, yet it is not sent either,
    // so a bad delay has to be caught before the walk begins.
    m.onChildDelay.expression = "1.0 / 0.0";
    Run(controller->GetTransform());
    EXPECT_TRUE(Live<RetargetToChildrenNode>("Kids")->hasErrorsInExecution);
    EXPECT_TRUE(
        log.ContainsSubstring(platform::LogLevel::WARNING, "onChildDelay is not a finite number of seconds"));
    EXPECT_THAT(Take(), IsEmpty());
}

} // namespace
} // namespace Vyre::test
