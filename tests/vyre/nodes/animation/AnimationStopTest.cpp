/*
 * Covers the ways a running animation is cut short: a stop node aimed at one target or at
 * everything, a graph stopped from inside a completion, and a controller destroyed in mid-move. In
 * each case the cut tweens must end without firing their outputs. Tweens are pooled and reused, so
 * the tests also check that a tween returns to the pool once and that a graph holding an old
 * pointer does not touch its next owner.
 */
#include "vyre/controller/VyreController.h"
#include "vyre/nodes/animation/AnimateAnchoredPositionNode.h"
#include "vyre/nodes/animation/AnimateColorNode.h"
#include "vyre/nodes/animation/AnimationFixture.h"
#include "vyre/nodes/animation/StopAnimationsNode.h"
#include "vyre/nodes/graph/SubGraphNode.h"

#include "platform/ui/Image.h"

#include <set>

namespace Vyre::test {
namespace {

using AnimationStop = AnimationFixture;

// Sets up a move by x relative to where the target stands, leaving y unchanged, and returns the
// node so that the call can wrap Add.
AnimateAnchoredPositionNode* MoveBy(AnimateAnchoredPositionNode* node, float x, float time) {
    node->Model().toPosition.SetValue({x, 0});
    node->Model().isToRelative = true;
    node->Model().time.SetValue(time);
    return node;
}

TEST_F(AnimationStop, AStopByTargetEndsThatTargetsTweensWithoutFiringAndSparesTheRest) {
    auto* image = box->AddComponent<platform::Image>();
    // Red starts at 0, so the value of 1 expected below shows that the tint ran on to its end
    // after the stop.
    image->color = {0, 0, 0, 1};
    MoveBy(Add<AnimateAnchoredPositionNode>("Move"), 100, 1);
    auto* tint = Add<AnimateColorNode>("Tint");
    tint->Model().targetType = AlphaTargetType::IMAGE;
    auto* stop = graph.AddNode<StopAnimationsNode>();
    stop->Model().id = "Stop";
    Run(box);
    Advance(0.5f);
    // The stop node is not connected to anything; it is executed directly, halfway through the 1 s
    // move. The move therefore stays at 50 of its 100 units, although both animations belong to
    // the same box.
    stop->Execute(NodeFlowDataFactory::Create(box->GetTransform()));
    Advance(1.0f);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(Fired(), 1); // the colour's output only

    // With allAnimations set the null target does not matter. The count stays at 1 from the first
    // run, so neither the move nor the tint completes this time.
    stop->Model().allAnimations = true;
    Run(box);
    Advance(0.5f);
    stop->Execute(NodeFlowDataFactory::Create(nullptr));
    Advance(1.0f);
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(graph.ActiveTweens().empty());
}

// Stopping a graph while one of its tweens is completing could release that tween twice, once by
// the stop and once by the completion. Both halves of the test set up that overlap, then the pool
// is emptied to look for duplicates.
TEST_F(AnimationStop, AGraphStopFromACompletionPoolsTheTweenOnce) {
    // the short move's output stops everything, the long move among it
    auto* quick = MoveBy(Add<AnimateAnchoredPositionNode>("Quick"), 10, 0.25f);
    MoveBy(Add<AnimateAnchoredPositionNode>("Slow"), 100, 5);
    auto* stop = graph.AddNode<StopAnimationsNode>();
    stop->Model().allAnimations = true;
    // Quick now feeds both "Done" and the stop node. It ends after two frames, 0.25 s, far ahead
    // of Slow's 5 s, so the single "Done" is Quick's own.
    graph.Connect(stop, 0, quick, 0);
    Run(box);
    Advance(1.0f);
    EXPECT_EQ(Fired(), 1);
    // and a registered tween whose own completion stops the graph while it is still listed
    int completions = 0;
    VyreTween* bare = VyreTween::To(nullptr, 0, 1, 0.5f);
    bare->OnComplete([&] {
        ++completions;
        graph.Stop();
    });
    // Registered by hand, so that the Stop inside the callback finds this tween in the graph's
    // list.
    graph.AddActiveTween(bare);
    bare->Start();
    Advance(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(graph.ActiveTweens().empty());
    EXPECT_TRUE(VyreTween::ActiveTweens().empty());
    // every pooled object comes out once: a tween pooled twice would be handed to two owners
    const std::size_t pooled = VyreTween::PooledCount();
    std::set<VyreTween*> handedOut;
    for (std::size_t i = 0; i < pooled; ++i)
        handedOut.insert(VyreTween::To(nullptr, 0, 1, 1));
    EXPECT_EQ(handedOut.size(), pooled);
    EXPECT_EQ(VyreTween::PooledCount(), 0u);
}

TEST_F(AnimationStop, AGraphsHandleNeverReachesARecycledTween) {
    VyreTween::CleanAll();
    MoveBy(Add<AnimateAnchoredPositionNode>(), 100, 1);
    Run(box);
    ASSERT_EQ(VyreTween::ActiveTweens().size(), 1u);
    VyreTween* mine = VyreTween::ActiveTweens().front();
    mine->Kill(false); // killed behind the graph's back: the graph still lists it
    int completions = 0;
    VyreTween* theirs = VyreTween::To(nullptr, 0, 1, 0.5f);
    // If the pool handed out another object, the rest of the test would prove nothing, so it ends
    // here.
    ASSERT_EQ(theirs, mine); // the same object, handed out again
    theirs->OnComplete([&] { ++completions; })->Start();
    // The graph still lists the pointer, which now belongs to someone else. Stop has to leave it
    // running, and it then completes after its four frames of 1/8 s.
    graph.Stop();
    Advance(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(graph.ActiveTweens().empty());
}

TEST_F(AnimationStop, ADestroyedControllerKillsItsTweensAndItsSubGraphsWithoutCompletion) {
    // The inner graph is declared first and so is destroyed after the outer one, whose sub-graph
    // node points at it.
    VyreGraph inner;
    inner.name = "Inner";
    auto* innerInput = inner.AddNode<InputNode>();
    auto* innerMove = MoveBy(inner.AddNode<AnimateAnchoredPositionNode>(), 100, 1);
    inner.Connect(innerMove, 0, innerInput, 0);
    auto* innerDone = inner.AddNode<PassNode>();
    innerDone->Model().id = "Done";
    inner.Connect(innerDone, 0, innerMove, 0);

    VyreGraph outer;
    outer.name = "Outer";
    auto* outerInput = outer.AddNode<InputNode>();
    auto* move = MoveBy(outer.AddNode<AnimateAnchoredPositionNode>(), 100, 1);
    outer.Connect(move, 0, outerInput, 0);
    auto* done = outer.AddNode<PassNode>();
    done->Model().id = "Done";
    outer.Connect(done, 0, move, 0);
    auto* sub = outer.AddNode<SubGraphNode>();
    sub->Model().useAsset = true;
    sub->Model().graphAsset = &inner;
    outer.Connect(sub, 0, outerInput, 0);

    auto* other = platform::GameObject::Create("Other", canvas, true);
    auto* controller = platform::GameObject::Create("Controller")->AddComponent<VyreController>();
    controller->BindGraph(&outer);
    Step();
    controller->Graph()->ExecuteGraphInput("Input", NodeFlowDataFactory::Create(other->GetTransform()));
    // One tween is the outer move, the other the inner move reached through the sub-graph node.
    // Without both, the checks after the destruction would miss the nested graph.
    ASSERT_EQ(VyreTween::ActiveTweens().size(), 2u);
    Advance(0.5f);
    // Destroyed halfway; the further second would let both 1 s moves finish and fire if they were
    // still alive.
    platform::Destroy(controller->GetGameObject());
    Advance(1.0f);
    EXPECT_EQ(Fired(), 0);
    EXPECT_TRUE(VyreTween::ActiveTweens().empty());
    EXPECT_LT(other->GetRectTransform()->anchoredPosition.x, 200.0f);
}

} // namespace
} // namespace Vyre::test
