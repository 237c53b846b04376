/*
 * Exercises the graph as a container: adding nodes, connecting them, giving out ids and finding
 * nodes again. Connections name their nodes and ports, and the graph stores them without judging
 * them, so validity is a separate question asked of the connection. Ids are built from a name and
 * a trailing number that is counted up until it is free within the graph. The last tests cover
 * what nodes take from their class and how a model of the wrong class is replaced.
 */
#include "vyre/model/VyreGraph.h"
#include "vyre/model/NodeIds.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/nodes/graph/OutputNode.h"
#include "vyre/support/TestNodes.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace Vyre::test {
namespace {

TEST(VyreGraph, ConnectKeepsOneConnectionPerPortPairAndIsValidChecksPorts) {
    VyreGraph graph;
    auto* a = graph.AddNode<PassNode>();
    auto* b = graph.AddNode<PassNode>();
    auto* c = graph.AddNode<PassNode>();
    // The second call repeats the same pair of ports and adds nothing, while the one from a to c
    // is a new pair, which makes two.
    graph.Connect(b, 0, a, 0);
    graph.Connect(b, 0, a, 0);
    graph.Connect(c, 0, a, 0);
    EXPECT_EQ(graph.Connections().size(), 2u);
    // PassNode has no input port 1, yet the connection is stored and returned; only IsValid
    // reports it. HasInputConnected and GetOutputConnections below count it as well.
    auto* wrongPort = graph.Connect(b, 1, a, 0);
    EXPECT_EQ(graph.Connections().size(), 3u);
    EXPECT_FALSE(wrongPort->IsValid());
    EXPECT_TRUE(graph.Connections()[0]->IsValid());
    EXPECT_FALSE(NodeConnection(0, nullptr, 0, graph.SharedNode(a)).IsValid());
    EXPECT_TRUE(graph.HasInputConnected(b, 1));
    EXPECT_EQ(graph.GetOutputConnections(a).size(), 3u);
    // Both connections of b go, the valid and the invalid one, and the one to c remains: 3 - 2 =
    // 1.
    graph.RemoveNodeConnections(b);
    EXPECT_EQ(graph.Connections().size(), 1u);
}

TEST(VyreGraph, NodeIdsAreUniqueWithinTheGraph) {
    VyreGraph graph;
    auto* first = graph.AddNode<PassNode>();
    auto* second = graph.AddNode<PassNode>();
    EXPECT_EQ(first->Id(), "Pass1");
    EXPECT_EQ(second->Id(), "Pass2");
    // A model whose id collides counts its trailing digits up.
    auto node = NodeBase::Create(rttr::type::get<PassNode>(), &graph).Value();
    node->GetModel()->id = "Pass2";
    graph.AddNode(node);
    // The id is set again after AddNode so that the clash with the second node certainly exists
    // when CreateModel runs. Pass2 is taken, so the count goes on to Pass3.
    static_cast<PassNode*>(node.get())->Model().id = "Pass2";
    node->CreateModel();
    EXPECT_EQ(node->Id(), "Pass3");
}

// The number is never converted to an integer, so its length does not matter: eleven nines carry
// over into a twelve-digit number. Leading zeros keep their places, as A0099 to A0100 shows, and a
// name without digits gets the second argument appended.
TEST(NodeIds, NextCountsTrailingDigitsAsTextWithoutOverflow) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Intro", "Intro1"}, {"SetActive1", "SetActive2"},
                 {"Fade9", "Fade10"}, {"Fade99999999999", "Fade100000000000"},
                 {"A0099", "A0100"},  {"9", "10"}};
    for (const Case& c : cases)
        EXPECT_EQ(NodeIds::Next(c.in, "1"), c.out) << c.in;
}

TEST(VyreGraph, CreateRefusesClassesThatAreNotNodes) {
    VyreGraph graph;
    // VyreGraph is a real type but no node, and the unknown name gives an invalid type. Both come
    // back as failed results, and neither leaves anything in the graph.
    EXPECT_FALSE(NodeBase::Create(rttr::type::get<VyreGraph>(), &graph).Ok());
    EXPECT_FALSE(NodeBase::Create(rttr::type::get_by_name("NoSuchNode"), &graph).Ok());
    EXPECT_TRUE(graph.Nodes().empty());
}

TEST(VyreGraph, LookupsByIdTypeAndOutputIndex) {
    VyreGraph graph;
    graph.AddNode<InputNode>();
    auto* out1 = graph.AddNode<OutputNode>();
    graph.AddNode<PassNode>();
    auto* out2 = graph.AddNode<OutputNode>();
    VyreGraph other;
    // An output node of another graph, to show that the index is looked up by node identity and
    // not by type or id.
    auto* foreign = other.AddNode<OutputNode>();
    EXPECT_EQ(graph.GetNodeById("Output2"), out2);
    EXPECT_EQ(graph.GetNodeById("output2"), nullptr);
    EXPECT_EQ(graph.GetNodeByType(rttr::type::get<NodeBase>()), graph.Nodes()[0].get());
    EXPECT_EQ(graph.GetNodeByType<OutputNode>(), out1);
    EXPECT_EQ(graph.GetAllNodesByType<OutputNode>().size(), 2u);
    // GetOutputIndex counts output nodes only, so the second one is 1, whereas Index is the
    // position among all four nodes, which is 3.
    EXPECT_EQ(graph.GetOutputIndex(out2), 1);
    EXPECT_EQ(graph.GetOutputIndex(foreign), -1);
    EXPECT_EQ(out2->Index(), 3);
}

TEST(NodeBase, MetadataComesFromTheClassWithInheritance) {
    VyreGraph graph;
    auto* two = graph.AddNode<TwoOutNode>();
    EXPECT_EQ(two->OutputCount(), 2);
    EXPECT_EQ(two->OutputLabels(), (std::vector<std::string>{"True", "False"}));
    EXPECT_TRUE(two->IsExperimental());
    auto* input = graph.AddNode<InputNode>();
    EXPECT_EQ(input->InputCount(), 0);
    EXPECT_EQ(input->OutputCount(), 1);
    EXPECT_FALSE(input->IsExperimental());
    // No class in the chain states a category but NodeBase.
    EXPECT_EQ(NodeMetadata::Of(rttr::type::get<TwoOutNode>()).category, NodeCategoryType::OTHER);
    EXPECT_EQ(NodeMetadata::Of(rttr::type::get<InputNode>()).category, NodeCategoryType::GRAPH);
}

TEST(NodeBase, AModelOfTheWrongClassIsRecreatedWithAWarning) {
    platform::LogCapture log;
    VyreGraph graph;
    auto* input = graph.AddNode<InputNode>();
    graph.AddNode<InputNode>();
    // SetModel takes a model of any class. The typed access that follows must not see an
    // OutputNodeModel as an input model, so a default InputNodeModel takes its place; a null model
    // below ends the same way.
    input->SetModel(std::make_shared<OutputNodeModel>());
    EXPECT_EQ(input->Model().inputName, "Input");
    EXPECT_TRUE(log.Contains(platform::LogLevel::WARNING,
                             "Model recreated on node Vyre.InputNode possibly due to serialization error."));
    EXPECT_EQ(input->Id(), "Input1"); // a fresh id: the old model went, and Input2 is taken
    input->SetModel(nullptr);
    EXPECT_EQ(input->Model().inputName, "Input");
}

} // namespace
} // namespace Vyre::test
