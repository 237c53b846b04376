#include "vyre/nodes/input/OnButtonClickNode.h"
#include "vyre/nodes/logic/DelayNode.h"
#include "vyre/nodes/logic/ForLoopNode.h"
#include "vyre/nodes/retarget/RetargetAdvancedNode.h"
#include "vyre/nodes/retarget/RetargetToChildrenNode.h"
#include "vyre/support/NodeWorld.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"

#include <gmock/gmock.h>

namespace Vyre::test {
namespace {

using platform::GameObject;
using ::testing::IsEmpty;

class ControllerTeardown : public NodeWorld {};

TEST_F(ControllerTeardown, EveryTimerTheGraphStartedDiesWithTheController) {
    auto* delay = Add<DelayNode>("Delay");
    auto* loop = Add<ForLoopNode>("Loop");
    auto* kids = Add<RetargetToChildrenNode>("Kids");
    auto* fan = Add<RetargetAdvancedNode>("Fan");
    for (NodeBase* node : std::vector<NodeBase*>{delay, loop, kids, fan}) {
        Link(input, node);
        Link(node, Probe(node->Id() + "Out"), 0);
        if (node->OutputCount() > 1) Link(node, Probe(node->Id() + "End"), 1);
    }
    GameObject* popup = Object("Popup");
    for (const char* name : {"A", "B"})
        Object(name, popup);
    Spawn(popup);
    Live<DelayNode>("Delay")->Model().time.SetValue(1.0f);
    ForLoopNodeModel& l = Live<ForLoopNode>("Loop")->Model();
    l.lastIndex.SetValue(3);
    l.OnIterationDelay.SetValue(0.5f);
    Live<RetargetToChildrenNode>("Kids")->Model().onChildDelay.SetValue(0.5f);
    RetargetAdvancedNodeModel& f = Live<RetargetAdvancedNode>("Fan")->Model();
    f.target = "A";
    f.findAll = true;
    f.delay.SetValue(0.5f);
    Run(popup->GetTransform());
    Take(); // the steps that fire at once
    ASSERT_GT(controller->Graph()->Timers().Pending(), 5u);
    ASSERT_FALSE(VyreTween::ActiveTweens().empty());

    platform::DestroyImmediate(popup);
    EXPECT_THAT(VyreTween::ActiveTweens(), IsEmpty());
    Seconds(3.0f);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ControllerTeardown, AStaleTimerHandleLeavesTheTweensNextOwnerAlone) {
    Spawn();
    GraphTimers& timers = controller->Graph()->Timers();
    int fired = 0;
    TimerHandle* first = timers.Start(0.25f, nullptr, [&] { ++fired; });
    Seconds(0.25f);
    ASSERT_EQ(fired, 1);
    ASSERT_TRUE(first->IsDone());
    // The pooled tween goes to the next timer; the old handle no longer reaches it.
    TimerHandle* second = timers.Start(0.25f, nullptr, [&] { fired += 10; });
    (void)second;
    VyreTween* reused = VyreTween::ActiveTweens().back();
    TimerHandle old(nullptr);
    old.Attach(reused);
    Seconds(0.25f);
    EXPECT_EQ(fired, 11);
    old.Kill(); // its tween completed and went back to the pool: nothing to kill
    EXPECT_TRUE(old.IsDone());
    TimerHandle* third = timers.Start(1.0f, nullptr, [&] { fired += 100; });
    old.Kill(); // the same object now runs the third timer, which must survive
    Seconds(1.0f);
    EXPECT_EQ(fired, 111);
    EXPECT_TRUE(third->IsDone());
}

// A popup holding a click node for a button outside it (the bar's "ShopButton"), opened and
// closed twice: each tap after reopening runs one flow, not one per opening.
TEST_F(ControllerTeardown, ReopeningAPopupDoesNotPileUpClickHandlers) {
    auto* click = Add<OnButtonClickNode>("Click");
    click->Model().button = "ShopButton";
    Link(click, Probe("P"));
    auto* button = Object("ShopButton")->AddComponent<platform::Button>();
    for (int opening = 0; opening < 3; ++opening) {
        GameObject* popup = Object("Popup");
        Spawn(popup);
        button->Click();
        EXPECT_EQ(Take().size(), 1u) << "opening " << opening;
        platform::DestroyImmediate(popup);
    }
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    button->Click();
    EXPECT_THAT(Take(), IsEmpty());
}

} // namespace
} // namespace Vyre::test
