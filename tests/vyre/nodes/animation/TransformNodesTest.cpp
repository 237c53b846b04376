/*
 * Checks how transform animations find their start and goal and how they move between them, for
 * position, size, scale, rotation, a goal rectangle and a shake preset. Settings go into a node's
 * model, Run sends box through the graph, and Advance or Step moves time so that rect can be
 * compared with values worked out by hand. Where a test sets no time the motion takes 1 s, so half
 * a second is half way. Nodes stay wired to the input between runs, which is why some tests
 * disconnect one before adding the next.
 */
#include "vyre/controller/VyreController.h"
#include "vyre/nodes/animation/AnimateAnchoredPositionNode.h"
#include "vyre/nodes/animation/AnimateRotationNode.h"
#include "vyre/nodes/animation/AnimateScaleNode.h"
#include "vyre/nodes/animation/AnimateSizeDeltaNode.h"
#include "vyre/nodes/animation/AnimateToRectNode.h"
#include "vyre/nodes/animation/AnimateWithPresetNode.h"
#include "vyre/nodes/animation/AnimationFixture.h"
#include "vyre/nodes/animation/QuaternionBlend.h"
#include "vyre/nodes/animation/ShakePreset.h"

#include "platform/math/MathUtils.h"
#include "platform/ui/RectMapping.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Vyre::test {
namespace {

using TransformNodes = AnimationFixture;

TEST_F(TransformNodes, PositionStartsAndGoalsInEveryMode) {
    struct Case {
        bool useFrom, isFromRelative, isToRelative;
        // In the last row the start is (10, 0) + (20, 0) = (30, 0), and the relative goal counts
        // from that start, not from where the object stood: it ends at (30, 40) and is at (30, 20)
        // half way.
        glm::vec2 from, to, halfWay, end;
    } cases[] = {
        // moves by the goal from where it stands (10, 0)
        {false, false, true, {0, 0}, {100, 0}, {60, 0}, {110, 0}},
        // absolute goal from where it stands
        {false, false, false, {0, 0}, {100, 20}, {55, 10}, {100, 20}},
        // from a given point to a goal
        {true, false, false, {-100, 0}, {100, 0}, {0, 0}, {100, 0}},
        // from a point relative to where it stands, by an offset
        {true, true, true, {20, 0}, {0, 40}, {30, 20}, {30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useFrom << c.isFromRelative << c.isToRelative);
        rect->anchoredPosition = {10, 0};
        graph.Stop();
        auto* node = Add<AnimateAnchoredPositionNode>();
        node->Model().useFrom = c.useFrom;
        node->Model().isFromRelative = c.isFromRelative;
        node->Model().isToRelative = c.isToRelative;
        node->Model().fromPosition.SetValue(c.from);
        node->Model().toPosition.SetValue(c.to);
        // Completions add up over the cases, so each one is measured against the count before its
        // own run.
        const long before = Fired();
        Run(box);
        Advance(0.5f);
        EXPECT_NEAR(rect->anchoredPosition.x, c.halfWay.x, 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition.y, c.halfWay.y, 1e-3f);
        EXPECT_EQ(Fired(), before);
        Advance(0.5f);
        EXPECT_NEAR(rect->anchoredPosition.x, c.end.x, 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition.y, c.end.y, 1e-3f);
        EXPECT_EQ(Fired(), before + 1);
        // Without this the nodes of earlier cases would start again on the next Run and write the
        // same position.
        graph.RemoveNodeConnections(node);
    }
}

TEST_F(TransformNodes, SizeDeltaMovesByOrToItsGoal) {
    rect->sizeDelta = {100, 50};
    auto* node = Add<AnimateSizeDeltaNode>();
    node->Model().toSizeDelta.SetValue({20, 10});
    node->Model().isToRelative = true;
    node->Model().easeType.SetValue(EaseType::QUAD_IN);
    Run(box);
    Advance(0.5f);
    // QUAD_IN at one half is a quarter of the way
    EXPECT_NEAR(rect->sizeDelta.x, 105.0f, 1e-3f);
    EXPECT_NEAR(rect->sizeDelta.y, 52.5f, 1e-3f);
    Advance(0.5f);
    EXPECT_EQ(rect->sizeDelta, glm::vec2(120, 60));
}

TEST_F(TransformNodes, ZeroTimeJumpsToTheEndAndFiresInTheSameStepWhateverTheDelay) {
    auto* position = Add<AnimateAnchoredPositionNode>("Move");
    position->Model().toPosition.SetValue({30, 40});
    position->Model().time.SetValue(0.0f);
    position->Model().delay.SetValue(2.0f);
    auto* scale = Add<AnimateScaleNode>("Grow");
    scale->Model().toScale.SetValue({2, 2, 2});
    scale->Model().time.SetValue(0.0f);
    scale->Model().delay.SetValue(2.0f);
    // No Advance follows: with a time of 0 the 2 s delay is dropped as well, and both nodes have
    // finished by the time Run returns.
    Run(box);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(30, 40));
    EXPECT_EQ(rect->GetLocalScale(), glm::vec3(2));
    EXPECT_EQ(Fired(), 2);
    EXPECT_TRUE(graph.ActiveTweens().empty());
}

TEST_F(TransformNodes, DelayHoldsTheStartThenTheMotionRuns) {
    auto* node = Add<AnimateAnchoredPositionNode>();
    node->Model().toPosition.SetValue({100, 0});
    node->Model().delay.SetValue(0.5f);
    Run(box);
    // The delay is added in front of the 1 s motion: still at the start at 0.5 s, half way at 1 s,
    // done at 1.5 s.
    Advance(0.5f);
    EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
    Advance(0.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1e-3f);
    Advance(0.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_EQ(Fired(), 1);
}

TEST_F(TransformNodes, BackOutOvershootsAPositionButARotationBlendIsClamped) {
    auto* position = Add<AnimateAnchoredPositionNode>("Move");
    position->Model().toPosition.SetValue({100, 0});
    position->Model().easeType.SetValue(EaseType::BACK_OUT);
    auto* rotation = Add<AnimateRotationNode>("Turn");
    rotation->Model().toRotation.SetValue({0, 0, 90});
    rotation->Model().easeType.SetValue(EaseType::BACK_OUT);
    Run(box);
    float furthest = 0, mostTurned = 0;
    // Eight steps of 0.125 s cover the whole second. The highest value is kept along the way,
    // because an overshoot has gone again by the end.
    for (int i = 0; i < 8; ++i) {
        Step(1, 0.125f);
        furthest = std::max(furthest, rect->anchoredPosition.x);
        mostTurned = std::max(mostTurned, glm::degrees(glm::angle(rect->GetLocalRotation())));
    }
    EXPECT_GT(furthest, 100.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-3f);
    EXPECT_LE(mostTurned, 90.01f);
    EXPECT_NEAR(mostTurned, 90.0f, 0.01f);
}

TEST_F(TransformNodes, ScaleFromRelativeAddsToTheCurrentScale) {
    auto* node = Add<AnimateScaleNode>();
    node->Model().useFrom = true;
    node->Model().isFromRelative = true;
    node->Model().fromScale.SetValue({1, 1, 1});
    node->Model().toScale.SetValue({4, 4, 4});
    Run(box);
    // A tiny step shows the start before the motion has really left it: the current scale 1 plus
    // the given 1 makes 2. The goal is absolute, so the end is 4 and not 2 + 4.
    Step(1, 1e-4f);
    EXPECT_NEAR(rect->GetLocalScale().x, 2.0f, 1e-2f);
    Advance(1.0f);
    EXPECT_EQ(rect->GetLocalScale(), glm::vec3(4));
}

TEST_F(TransformNodes, RotationFromAbove180WrapsAndRelativeGoalsCompose) {
    auto* node = Add<AnimateRotationNode>();
    node->Model().useFrom = true;
    node->Model().fromRotation.SetValue({270, 0, 0});
    node->Model().toRotation.SetValue({-90, 0, 0});
    Run(box);
    Step(1, 1e-4f);
    const glm::quat expected = platform::math::EulerToQuat({-90, 0, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal whichever sign came out.
    EXPECT_NEAR(std::abs(glm::dot(rect->GetLocalRotation(), expected)), 1.0f, 1e-4f);

    // by 90 about z, twice: the second run starts from the first one's end
    graph.RemoveNodeConnections(node);
    rect->SetLocalRotation(glm::quat(1, 0, 0, 0));
    auto* by = Add<AnimateRotationNode>("By");
    by->Model().toRotation.SetValue({0, 0, 90});
    by->Model().isToRelative = true;
    // If the goal were taken as absolute, the second run would stay at 90 degrees instead of
    // reaching 180.
    Run(box);
    Advance(1.0f);
    Run(box);
    Advance(1.0f);
    EXPECT_NEAR(std::abs(glm::dot(rect->GetLocalRotation(), platform::math::EulerToQuat({0, 0, 180}))), 1.0f,
                1e-4f);
}

TEST(QuaternionBlendTest, AnOppositeSignGoalBlendsTheShortWayAndNeverYieldsNaN) {
    const glm::quat start(1, 0, 0, 0);
    const glm::quat goal = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::quat half = QuaternionBlend::Nlerp(start, -goal, 0.5f);
    // Blending towards -goal without turning its sign would go the long way round, 270 degrees,
    // and stand at 135 half way.
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
    // the same rotation with the other sign: the blend stays put instead of collapsing to zero
    const glm::quat same = QuaternionBlend::Nlerp(goal, -goal, 0.5f);
    EXPECT_FALSE(std::isnan(same.w));
    EXPECT_NEAR(std::abs(glm::dot(same, goal)), 1.0f, 1e-5f);
    // A zero goal at full weight leaves nothing to normalise, and dividing by its length would
    // give NaN; the start comes back instead.
    const glm::quat degenerate = QuaternionBlend::Nlerp(start, glm::quat(0, 0, 0, 0), 1.0f);
    EXPECT_EQ(degenerate, start);
}

TEST_F(TransformNodes, ToRectFollowsAMovingGoalAndBlendsItsScale) {
    auto* goalObject = platform::GameObject::Create("Goal", canvas, true);
    auto* goal = goalObject->GetRectTransform();
    goal->anchoredPosition = {200, 100};
    goal->SetLocalScale({3, 3, 1});
    auto* controllerObject = platform::GameObject::Create("Controller");
    auto* controller = controllerObject->AddComponent<VyreController>();
    controller->SetReferenceValue("goal", goal);
    // toTarget is the id of a reference on the controller, so the graph needs this controller
    // before the node can find the goal.
    graph.Initialize(controller);
    auto* node = Add<AnimateToRectNode>();
    node->Model().toTarget = "goal";
    node->Model().useToPosition = true;
    Run(box);
    Advance(0.5f);
    // Moved in mid-flight: the end is compared with the goal's new place, so the node has to read
    // the goal while it runs and not just once at the start.
    goal->anchoredPosition = {-200, 0};
    Advance(0.5f);
    const glm::vec2 over = platform::RectMapping::FromToUiRect(*goal, *rect);
    EXPECT_NEAR(rect->anchoredPosition.x, over.x, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, over.y, 1e-3f);
    EXPECT_EQ(rect->GetLocalScale(), glm::vec3(1));

    node->Model().useToPosition = false;
    node->Model().useToScale = true;
    Run(box);
    Advance(0.5f);
    EXPECT_NEAR(rect->GetLocalScale().x, 2.0f, 1e-4f);
    Advance(0.5f);
    EXPECT_EQ(rect->GetLocalScale(), glm::vec3(3, 3, 1));
    EXPECT_EQ(Fired(), 2);
}

TEST_F(TransformNodes, ShakePresetSwingsAndEndsWhereItStarted) {
    rect->anchoredPosition = {5, 5};
    auto* node = Add<AnimateWithPresetNode>();
    auto shake = std::make_shared<ShakePreset>();
    // Two swings in 1 s last 0.5 s each, so a quarter swing is 0.125 s and x peaks at 5 + 10 = 15.
    shake->shakeCount = 2;
    shake->shakeStrength = 10;
    node->Model().preset = shake;
    Run(box);
    Step(1, 0.125f); // a quarter swing: the full strength to the side
    EXPECT_NEAR(rect->anchoredPosition.x, 15.0f, 1e-3f);
    EXPECT_EQ(rect->anchoredPosition.y, 5.0f);
    Advance(1.0f);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(5, 5));
    EXPECT_EQ(Fired(), 1);
    ShakePreset fading;
    fading.shakeCount = 1;
    fading.shakeStrength = 4;
    fading.fade = true;
    // A quarter of the single swing is its peak, 4, and by then the fade has taken a quarter off:
    // 4 × (1 - 0.25) = 3.
    EXPECT_NEAR(fading.OffsetAt(0.25f), 3.0f, 1e-5f);
}

} // namespace
} // namespace Vyre::test
