/*
 * Executes one graph from its input node and checks how flow data travels: the order of the nodes,
 * what each branch sees, what happens on failure, and how a cycle is stopped. Pass nodes write to
 * a static trace, while warnings land in a log capture and executions in a static debug record.
 * Since that record is shared, tests either clear it or note the next index before they run. The
 * last tests cover the flow data container, the time format and the debug ring without running a
 * graph.
 */
#include "vyre/debug/VyreEditorDebug.h"
#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/support/TestNodes.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Vyre::test {
namespace {

class NodeExecution : public ::testing::Test {
protected:
    NodeExecution() {
        // The console switch is global, so the destructor turns it back on. Expected warnings are
        // still caught by the capture.
        platform::Log::SetConsoleEnabled(false);
        PassNode::Trace().clear();
        graph.name = "G";
        input = graph.AddNode<InputNode>();
    }
    ~NodeExecution() override { platform::Log::SetConsoleEnabled(true); }

    // When an attribute name is given, the node stores its own id under it: node "A" with "mark"
    // makes later nodes on its branch see mark=A.
    PassNode* Pass(const std::string& id, const std::string& setAttribute = {}) {
        auto* node = graph.AddNode<PassNode>();
        node->Model().id = id;
        node->Model().setAttribute = setAttribute;
        return node;
    }
    // "Input" is the name an input node has when none is set. The data is a temporary, so nothing
    // carries over from one run to the next.
    void Run() { EXPECT_TRUE(graph.ExecuteGraphInput("Input", NodeFlowData{})); }

    platform::LogCapture log;
    VyreGraph graph;
    InputNode* input = nullptr;
};

// B is connected before A2, yet A2 runs first: the whole branch below A finishes before the next
// connection of the input is followed.
TEST_F(NodeExecution, OutputsRunDepthFirstInConnectionOrderAndCopiesStayWithTheirBranch) {
    auto* a = Pass("A", "mark");
    auto* a2 = Pass("A2");
    auto* b = Pass("B");
    graph.Connect(a, 0, input, 0);
    graph.Connect(b, 0, input, 0);
    graph.Connect(a2, 0, a, 0);
    Run();
    // A2 sees what A set; B, a sibling of A, does not.
    EXPECT_EQ(PassNode::Trace(), (std::vector<std::string>{"A", "A2 mark=A", "B"}));
    // The count of running executions is back to zero once every node has finished.
    EXPECT_EQ(graph.CurrentExecutionCount(), 0);
}

TEST_F(NodeExecution, InactiveConnectionsCarryNoFlowButStillCountAsConnected) {
    auto* a = Pass("A");
    // The connection stays in the graph and is only switched off, which is why it still counts as
    // connected below.
    graph.Connect(a, 0, input, 0)->active = false;
    Run();
    EXPECT_TRUE(PassNode::Trace().empty());
    EXPECT_TRUE(graph.HasOutputConnected(input, 0));
}

// A failed node neither passes the flow on nor reports itself finished, so its execution stays
// counted.
TEST_F(NodeExecution, AFailedNodeStaysSilentAndExecutingForever) {
    auto* fail = graph.AddNode<FailNode>();
    fail->Model().id = "Broken";
    auto* after = Pass("After");
    graph.Connect(fail, 0, input, 0);
    graph.Connect(after, 0, fail, 0);
    Run();
    // The second run shows that the error flag does not block the node: it executes again, warns
    // again, and both counts grow to 2.
    Run();
    EXPECT_TRUE(PassNode::Trace().empty());
    EXPECT_TRUE(fail->hasErrorsInExecution);
    EXPECT_EQ(fail->ExecutionCount, 2);
    EXPECT_EQ(graph.CurrentExecutionCount(), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 2u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING, "broken on node Broken"));
}

// There are two forms. One takes flow data and the name of a required attribute, the other a
// pointer and a message. Both return true when something is missing, which tells the node to stop.
TEST_F(NodeExecution, CheckExceptionNamesTheAttributeAndTheClass) {
    auto* a = Pass("A");
    EXPECT_TRUE(a->CheckException(NodeFlowData{}, "target"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING,
                             "Attribute target not found during execution of Vyre.PassNode on node A"));
    auto* b = Pass("B");
    // Any non-null address will do here, since only the pointer is tested.
    int present = 0;
    EXPECT_FALSE(b->CheckException(&present, "unused"));
    EXPECT_FALSE(b->hasErrorsInExecution);
    // A null pointer with an empty message still sets the error flag; it just stays out of the
    // log.
    EXPECT_TRUE(b->CheckException(nullptr, ""));
    EXPECT_TRUE(b->hasErrorsInExecution);
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 1u); // an empty message logs nothing
}

TEST_F(NodeExecution, AnUnknownInputWarnsAndStartsNothing) {
    EXPECT_FALSE(graph.ExecuteGraphInput("Nope", NodeFlowData{}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING, "There is no input with name Nope"));
}

// A and B feed each other without waiting, so each execution is nested in the one before. Without
// a bound this would exhaust the stack.
TEST_F(NodeExecution, ACycleOfImmediateNodesStopsAtTheNestingBoundAndTheGameGoesOn) {
    auto* a = Pass("A");
    auto* b = Pass("B");
    graph.Connect(a, 0, input, 0);
    graph.Connect(b, 0, a, 0);
    graph.Connect(a, 0, b, 0);
    Run();
    // The input node takes up one nesting level itself, which leaves one less than the limit for
    // the pass nodes.
    EXPECT_EQ(PassNode::Trace().size(), static_cast<std::size_t>(NodeBase::MAX_NESTED_EXECUTIONS - 1));
    // The nesting counter is static. If it did not return to zero, every later graph would start
    // closer to the limit.
    EXPECT_EQ(NodeBase::NestedExecutions(), 0);
    // The two nodes alternate, so which one meets the bound depends on whether the limit is odd or
    // even.
    EXPECT_TRUE(a->hasErrorsInExecution || b->hasErrorsInExecution);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::WARNING, "Executions nested deeper than 200"));
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::WARNING, "of graph G on node"));
}

TEST_F(NodeExecution, EveryExecutionIsRecordedWithItsGraphAndTarget) {
    auto* a = Pass("A");
    graph.Connect(a, 0, input, 0);
    // Remembering the next index separates this run from whatever earlier tests recorded.
    const auto since = VyreEditorDebug::NextIndex();
    Run();
    auto items = VyreEditorDebug::Since(since);
    // The input node counts as an execution too, so one pass node gives two items.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->nodeId, "Input1");
    EXPECT_EQ(items[1]->nodeId, "A");
    EXPECT_EQ(items[1]->graphPath, "G");
    // The relative path leaves out the root graph's name, so it is empty for nodes in the root.
    EXPECT_EQ(items[1]->relativeGraphPath, "");
    EXPECT_FALSE(items[1]->target);
    EXPECT_EQ(items[1]->targetName, "");
}

TEST(NodeFlowData, AttributesKeepTheirOrderAndCopiesAreIndependent) {
    NodeFlowData data;
    data.SetAttribute("b", 1);
    data.SetAttribute("a", std::string("x"));
    // Setting "b" again replaces both value and type, from int to double, but keeps its place in
    // front of "a".
    data.SetAttribute("b", 2.5);
    NodeFlowData copy = data.Clone();
    // Removing from the copy must leave the original with both attributes.
    copy.RemoveAttribute("a");
    ASSERT_EQ(data.Count(), 2u);
    EXPECT_EQ(data.begin()->name, "b");
    EXPECT_EQ(data.GetAttribute<double>("b"), 2.5);
    EXPECT_EQ(data.GetAttributeType("a"), rttr::type::get<std::string>());
    EXPECT_FALSE(copy.HasAttribute("a"));
    // A missing attribute has the type void, which lets a caller ask for the type without checking
    // first.
    EXPECT_EQ(copy.GetAttributeType("a"), rttr::type::get<void>());
    EXPECT_EQ(NodeFlowDataFactory::Create(nullptr).GetTarget(), nullptr);
}

TEST(DebugItem, TimeIsFormattedAsHoursMinutesSecondsMilliseconds) {
    // Hours wrap after a day, so 25 hours show as 01. The extra 1.0005 seconds give 01:001, so the
    // fraction is rounded rather than cut off. Negative times are shown as zero.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{65.5, "00:01:05:500"},
                 {0, "00:00:00:000"},
                 {3600 * 25 + 1.0005, "01:00:01:001"},
                 {-3, "00:00:00:000"}};
    std::string out;
    for (const Case& c : cases) {
        DebugItem::FormatTime(c.seconds, out);
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

TEST(VyreEditorDebug, TheRecordIsABoundedRingOfTheNewestItems) {
    VyreEditorDebug::Clear();
    // The index of the first new item is read and not assumed, so the checks hold wherever the
    // numbering stands.
    const auto first = VyreEditorDebug::NextIndex();
    for (std::size_t i = 0; i < VyreEditorDebug::CAPACITY + 10; ++i)
        VyreEditorDebug::Debug(1.0, nullptr, nullptr, "N" + std::to_string(i), nullptr);
    EXPECT_EQ(VyreEditorDebug::Count(), VyreEditorDebug::CAPACITY);
    auto all = VyreEditorDebug::DebugList();
    ASSERT_EQ(all.size(), VyreEditorDebug::CAPACITY);
    // Ten items more than fit push out N0 to N9. The oldest left is N10, and the list runs from
    // oldest to newest.
    EXPECT_EQ(all.front()->nodeId, "N10");
    EXPECT_EQ(all.front()->index, first + 10);
    EXPECT_EQ(all.back()->nodeId, "N" + std::to_string(VyreEditorDebug::CAPACITY + 9));
    // The given index is included, so starting three before the next index returns exactly three
    // items.
    auto recent = VyreEditorDebug::Since(VyreEditorDebug::NextIndex() - 3);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0]->index, VyreEditorDebug::NextIndex() - 3);
    int updates = 0;
    auto token = VyreEditorDebug::OnDebugUpdate().Subscribe([&] { ++updates; });
    VyreEditorDebug::Debug(1.0, nullptr, nullptr, "X", nullptr);
    // The event is static and the callback refers to a local variable, so it must be unsubscribed
    // before the test ends.
    VyreEditorDebug::OnDebugUpdate().Unsubscribe(token);
    EXPECT_EQ(updates, 1);
}

} // namespace
} // namespace Vyre::test
