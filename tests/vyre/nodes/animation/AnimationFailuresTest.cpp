/*
 * Checks what animation nodes do when they cannot animate as set up. A table of bad setups runs
 * one node at a time through the graph's shared input and expects a warning on the node, its error
 * flag set, no output and no tween left in the graph. Two further tests cover the neighbouring
 * cases: a null or destroyed target counts as finished without a warning, and a retargeted node
 * acts on the child it names or reports that it found nothing.
 */
#include "vyre/controller/VyreController.h"
#include "vyre/nodes/animation/AnimateAnchoredPositionNode.h"
#include "vyre/nodes/animation/AnimateColorNode.h"
#include "vyre/nodes/animation/AnimateSizeDeltaNode.h"
#include "vyre/nodes/animation/AnimateTextNode.h"
#include "vyre/nodes/animation/AnimateToRectNode.h"
#include "vyre/nodes/animation/AnimateWithClipNode.h"
#include "vyre/nodes/animation/AnimateWithPresetNode.h"
#include "vyre/nodes/animation/AnimationFixture.h"

#include <functional>
#include <limits>

namespace Vyre::test {
namespace {

using AnimationFailures = AnimationFixture;

// Each case pairs a target with a node built to fail on it, so the expected message belongs to one
// cause. The nodes share the default id "Anim", which is why every message ends the same way.
TEST_F(AnimationFailures, EachFailureLogsItsMessageOnTheNodeAndFiresNothing) {
    auto* plain = platform::GameObject::Create("Plain"); // a scene object without a UI rectangle
    auto* goalPlain = platform::GameObject::Create("GoalPlain");
    auto* controller = platform::GameObject::Create("Controller")->AddComponent<VyreController>();
    // The reference is named "plain" but leads to GoalPlain, which has no UI rectangle. The graph
    // is initialized here with the controller because Run would otherwise initialize it with a
    // null one, and the lookup by name needs the controller.
    controller->SetReferenceValue("plain", goalPlain->GetTransform());
    graph.Initialize(controller);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* message;
        platform::GameObject* target;
        std::function<NodeBase*()> make;
    } cases[] = {
        {"No UiRect component found on target on node Anim", plain,
         [&] { return Add<AnimateAnchoredPositionNode>(); }},
        {"Target doesn't contain UiRect on node Anim", plain, [&] { return Add<AnimateSizeDeltaNode>(); }},
        {"No UiLabel component found on target on node Anim", box,
         [&] {
             auto* n = Add<AnimateColorNode>();
             n->Model().targetType = AlphaTargetType::TEXTLABEL;
             return n;
         }},
        {"No Image component found on target on node Anim", box,
         [&] {
             auto* n = Add<AnimateColorNode>();
             n->Model().targetType = AlphaTargetType::IMAGE;
             return n;
         }},
        {"No UiLabel component found on target on node Anim", box, [&] { return Add<AnimateTextNode>(); }},
        {"No UiRect component found on target on node Anim", plain, [&] { return Add<AnimateToRectNode>(); }},
        {"Towards not defined in node Anim on node Anim", box, [&] { return Add<AnimateToRectNode>(); }},
        {"No UiRect component found on towards on node Anim", box,
         [&] {
             auto* n = Add<AnimateToRectNode>();
             // The target is the box, which has a rectangle, so the check on the target passes and
             // the error comes from the object looked up under "plain".
             n->Model().toTarget = "plain";
             return n;
         }},
        {"No preset set: the node's \"preset\" setting is empty on node Anim", box,
         [&] { return Add<AnimateWithPresetNode>(); }},
        {"Animation source cannot be null on node Anim", box,
         [&] {
             auto* n = Add<AnimateWithClipNode>();
             // This flag picks which missing input is reported: with it the empty source, without
             // it, as in the next case, the empty clip.
             n->Model().useVyreAnimation = true;
             return n;
         }},
        {"Animation clip cannot be null on node Anim", box, [&] { return Add<AnimateWithClipNode>(); }},
        {"Animation time must be a finite number of seconds, got inf on node Anim", box,
         [&] {
             auto* n = Add<AnimateAnchoredPositionNode>();
             n->Model().time.SetValue(inf);
             return n;
         }},
        {"Animation delay must be a finite number of seconds, got nan on node Anim", box,
         [&] {
             auto* n = Add<AnimateSizeDeltaNode>();
             n->Model().delay.SetValue(std::numeric_limits<float>::quiet_NaN());
             return n;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        NodeBase* node = c.make();
        // The capture opens after the node is built, so a match can only come from running this
        // case.
        platform::LogCapture caseLog;
        Run(c.target);
        Advance(2.0f);
        EXPECT_TRUE(caseLog.Contains(platform::LogLevel::WARNING, c.message));
        EXPECT_TRUE(node->hasErrorsInExecution);
        // The trace is cleared only in the fixture's constructor, so zero here also covers all the
        // earlier cases.
        EXPECT_EQ(Fired(), 0);
        EXPECT_TRUE(graph.ActiveTweens().empty());
        // The node stays in the graph; without its connections the next Run through the same input
        // no longer reaches it.
        graph.RemoveNodeConnections(node);
    }
}

TEST_F(AnimationFailures, AMissingOrDestroyedTargetCompletesAtOnce) {
    Add<AnimateAnchoredPositionNode>();
    Run(nullptr);
    EXPECT_EQ(Fired(), 1);
    platform::GameObject* gone = platform::GameObject::Create("Gone", canvas, true);
    // The flow data is made while the object still lives and used after it is destroyed, so the
    // node receives a target that has gone. Run is bypassed because it would build new data from
    // the pointer.
    NodeFlowData data = NodeFlowDataFactory::Create(gone->GetTransform());
    platform::DestroyImmediate(gone);
    graph.ExecuteGraphInput("Input", data);
    EXPECT_EQ(Fired(), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 0u);
}

// An animation node runs the retarget step first: it moves the child it names, not the flow's
// target, and a name that finds nothing is the step's error.
TEST_F(AnimationFailures, AnAnimationActsOnTheTargetItsRetargetStepFinds) {
    platform::GameObject* child = platform::GameObject::Create("Child", box, true);
    auto* node = Add<AnimateAnchoredPositionNode>();
    node->Model().retarget = true;
    node->Model().isChild = true;
    node->Model().target.SetValue("Child");
    node->Model().toPosition.SetValue(glm::vec2(40.0f, 0.0f));
    node->Model().time.SetValue(0.5f);
    Run(box);
    // Eight frames of 1/8 s give 1 s, enough for the 0.5 s move to end at 40 on the child while
    // the box stays at 0.
    Advance(1.0f);
    EXPECT_NEAR(child->GetRectTransform()->anchoredPosition.x, 40.0f, 1e-3f);
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
    EXPECT_EQ(Fired(), 1);

    // The same node runs again with a name no child has. The count stays at 1 from the first run,
    // so the failed lookup fires nothing.
    node->Model().target.SetValue("Nobody");
    platform::LogCapture caseLog;
    Run(box);
    Advance(1.0f);
    EXPECT_TRUE(caseLog.Contains(platform::LogLevel::WARNING, "No valid target found on node Anim"));
    EXPECT_EQ(Fired(), 1);
}

} // namespace
} // namespace Vyre::test
