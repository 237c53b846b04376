/*
 * Checks the nodes that steer a flow: choosing a branch, waiting, looping, passing on and writing
 * attributes. As a rule a test wires input, node and probes, calls Spawn, then changes settings
 * through Live, which reaches the node in the running graph, and sends the controller's transform
 * in with Run. Probe traces show which output fired, in what order and with which attributes,
 * while Seconds moves time on for the delays.
 */
#include "vyre/nodes/logic/BranchNode.h"
#include "vyre/nodes/logic/DelayNode.h"
#include "vyre/nodes/logic/ForLoopNode.h"
#include "vyre/nodes/logic/NullNode.h"
#include "vyre/nodes/modifier/AddAttributeNode.h"
#include "vyre/support/NodeWorld.h"

#include <cmath>
#include <gmock/gmock.h>

namespace Vyre::test {
namespace {

using platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LogicNodes : public NodeWorld {
protected:
    platform::Transform* Target() { return controller->GetTransform(); }
};

TEST_F(LogicNodes, BranchTakesOneWayAndAFailingExpressionGoesFalseWithALog) {
    auto* branch = Add<BranchNode>("If");
    Link(input, branch);
    Link(branch, Probe("Yes"), 0);
    // Output 0 is the true side, output 1 the false side.
    Link(branch, Probe("No"), 1);
    Spawn();
    BoolParameter& e = Live<BranchNode>("If")->Model().expression;
    e.isExpression = true;
    e.expression = "1 < 2";
    Run(Target());
    EXPECT_THAT(Take(), ElementsAre("Yes Host"));
    e.expression = "1 > 2";
    Run(Target());
    EXPECT_THAT(Take(), ElementsAre("No Host"));
    e.expression = "missingName";
    Run(Target());
    EXPECT_THAT(Take(), ElementsAre("No Host"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, " on node If"));
    // A failed expression counts as false here: the flow goes on and the node is not marked as
    // failed, so the log is where it shows.
    EXPECT_FALSE(Live<BranchNode>("If")->hasErrorsInExecution);
}

TEST_F(LogicNodes, DelayWaitsAndAGraphStopCancelsIt) {
    auto* delay = Add<DelayNode>("Wait");
    Link(input, delay);
    Link(delay, Probe("After"));
    Spawn();
    DelayNodeModel& m = Live<DelayNode>("Wait")->Model();
    Run(Target()); // 0: in the same step
    EXPECT_THAT(Take(), ElementsAre("After Host"));

    m.time.SetValue(1.0f);
    Run(Target());
    EXPECT_EQ(controller->Graph()->ActiveTweens().size(), 1u);
    Seconds(0.75f);
    EXPECT_THAT(Take(), IsEmpty());
    Seconds(0.25f);
    EXPECT_THAT(Take(), ElementsAre("After Host"));
    EXPECT_THAT(controller->Graph()->ActiveTweens(), IsEmpty());

    Run(Target());
    controller->Graph()->StopActiveTweens(Target()); // one target: delays are not animations of it
    // Half of the second has passed when the graph stops; the 2 s after that would be ample for
    // the delay to fire if it were still alive.
    Seconds(0.5f);
    controller->Graph()->Stop();
    Seconds(2.0f);
    EXPECT_THAT(Take(), IsEmpty());
    // A cancelled delay does not get to its end, so the node still counts as executing.
    EXPECT_TRUE(Live<DelayNode>("Wait")->IsExecuting());
}

TEST_F(LogicNodes, DelayOfInfinityOrNanIsAParameterError) {
    for (const char* text : {"1.0 / 0.0", "0.0 / 0.0"}) {
        VyreGraph graph;
        auto* in = graph.AddNode<InputNode>();
        auto* delay = graph.AddNode<DelayNode>();
        graph.Connect(delay, 0, in, 0);
        graph.Initialize(nullptr);
        delay->Model().time.isExpression = true;
        delay->Model().time.expression = text;
        graph.ExecuteGraphInput("Input", NodeFlowData());
        EXPECT_TRUE(delay->hasErrorsInExecution) << text;
        // An infinite wait would never end and NaN has no order to compare by, so no timer may be
        // created for either.
        EXPECT_EQ(graph.Timers().Pending(), 0u);
    }
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING,
                                      "time is not a finite number of seconds (infinity) on node"));
    // No id was set on this node, so the message carries the one the graph gave it.
    EXPECT_TRUE(
        log.Contains(LogLevel::WARNING, "time is not a finite number of seconds (NaN) on node Delay1"));
}

TEST_F(LogicNodes, ForLoopVisitsEveryIndexButTheLast) {
    auto* loop = Add<ForLoopNode>("Loop");
    Link(input, loop);
    Link(loop, Probe("Step"), 0);
    Link(loop, Probe("Done"), 1);
    Spawn();
    ForLoopNodeModel& m = Live<ForLoopNode>("Loop")->Model();
    m.addIndexAttribute = true;
    struct Case {
        // The last index is left out in both directions, so 3 to 0 counts down 3, 2, 1; equal
        // bounds give no step, only the finish.
        int first, last;
        std::vector<std::string> trace;
    } cases[] = {
        {0, 3, {"Step Host index=0", "Step Host index=1", "Step Host index=2", "Done Host"}},
        {3, 0, {"Step Host index=3", "Step Host index=2", "Step Host index=1", "Done Host"}},
        {2, 2, {"Done Host"}},
        {-1, 1, {"Step Host index=-1", "Step Host index=0", "Done Host"}},
    };
    for (const Case& c : cases) {
        m.firstIndex.SetValue(c.first);
        m.lastIndex.SetValue(c.last);
        Run(Target());
        EXPECT_EQ(Take(), c.trace) << c.first << " to " << c.last;
    }
}

TEST_F(LogicNodes, ForLoopStepsAreStaggeredAndTheFinishComesAfterTheLastStep) {
    auto* loop = Add<ForLoopNode>("Loop");
    Link(input, loop);
    Link(loop, Probe("Step"), 0);
    Link(loop, Probe("Done"), 1);
    Spawn();
    ForLoopNodeModel& m = Live<ForLoopNode>("Loop")->Model();
    m.addIndexAttribute = true;
    m.lastIndex.SetValue(3);
    m.OnIterationDelay.SetValue(0.5f);
    // Steps go out at 0, 0.5 and 1 s. The finish waits one more step delay and then its own: 3 ×
    // 0.5 + 0.25 = 1.75 s, so nothing comes at 1.5 s.
    m.OnFinishedDelay = 0.25f;
    Run(Target());
    EXPECT_THAT(Take(), ElementsAre("Step Host index=0"));
    Seconds(0.5f);
    EXPECT_THAT(Take(), ElementsAre("Step Host index=1"));
    Seconds(0.5f);
    EXPECT_THAT(Take(), ElementsAre("Step Host index=2"));
    Seconds(0.5f);
    EXPECT_THAT(Take(), IsEmpty());
    // Loop timers are not the graph's animations: a stop leaves them.
    controller->Graph()->Stop();
    Seconds(0.25f);
    EXPECT_THAT(Take(), ElementsAre("Done Host"));
}

TEST_F(LogicNodes, AHugeLoopIsRefused) {
    auto* loop = Add<ForLoopNode>("Loop");
    Link(input, loop);
    Link(loop, Probe("Step"), 0);
    Spawn();
    ForLoopNodeModel& m = Live<ForLoopNode>("Loop")->Model();
    // The distance is 4000000000, beyond the largest 32-bit int (2147483647), so the count has to
    // be taken in a wider type before it is held against the limit.
    m.firstIndex.SetValue(-2000000000);
    m.lastIndex.SetValue(2000000000);
    m.OnIterationDelay.SetValue(0.1f);
    Run(Target());
    EXPECT_THAT(Take(), IsEmpty());
    // With a delay set, an accepted loop would have timers waiting here.
    EXPECT_EQ(controller->Graph()->Timers().Pending(), 0u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING,
                                      "For loop from -2000000000 to 2000000000 refused: "
                                      "4000000000 iterations, more than 10000 on node Loop"));
}

TEST_F(LogicNodes, NullPassesThrough) {
    auto* pass = Add<NullNode>("Null");
    Link(input, pass);
    Link(pass, Probe("P"));
    Spawn();
    Run(Target());
    EXPECT_THAT(Take(), ElementsAre("P Host"));
    EXPECT_FALSE(Live<NullNode>("Null")->IsExecuting());
}

TEST_F(LogicNodes, AddAttributeWritesTypedValuesButNeverChangesAType) {
    auto* first = Add<AddAttributeNode>("Text");
    auto* second = Add<AddAttributeNode>("Number");
    Link(input, first);
    Link(first, second);
    Link(second, Probe("P"));
    Spawn();
    AddAttributeNodeModel& text = Live<AddAttributeNode>("Text")->Model();
    text.attributeName = "index";
    text.SetAttributeTypeName("string");
    // The inner quotes make this a string in the expression language. It is written first, so the
    // number that follows meets an index of another type and is turned away.
    text.expression = "\"seven\"";
    AddAttributeNodeModel& number = Live<AddAttributeNode>("Number")->Model();
    number.attributeName = "index";
    number.expression = "3 + 4";
    Run(Target());
    // The text stayed: the probe shows no integer index.
    EXPECT_THAT(Take(), ElementsAre("P Host"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Changing flow data attribute type at runtime not allowed."));

    text.attributeName = "  "; // blank: nothing written, the flow goes on
    Run(Target());
    // Now no text stands in the way, and 3 + 4 is stored as the index.
    EXPECT_THAT(Take(), ElementsAre("P Host index=7"));

    // An expression that cannot be parsed stops the flow at this node, unlike a blank name, which
    // lets it through.
    number.expression = "3 +";
    Run(Target());
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_TRUE(Live<AddAttributeNode>("Number")->hasErrorsInExecution);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, " on node Number"));
}

} // namespace
} // namespace Vyre::test
