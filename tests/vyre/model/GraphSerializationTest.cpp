/*
 * Builds one small graph and checks that it comes back intact from bytes, from a clone and from
 * JSON. Objects outside the graph are not written into the bytes but travel beside them in a
 * GraphReferences list, which the reader must be given again. The fixture creates the nodes,
 * connections and variables in a fixed order, and the shape check and the JSON edits rely on those
 * positions. The remaining tests damage the bytes or the JSON and check what is refused, what is
 * repaired and what the receiving graph holds afterwards.
 */
#include "vyre/model/VyreGraph.h"
#include "vyre/model/VyreGraphSerialization.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/nodes/modifier/SetVariableNode.h"
#include "vyre/support/TestNodes.h"

#include "platform/core/Log.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace Vyre::test {
namespace {

using platform::LogLevel;

class GraphSerialization : public platform::test::TestWorld {
protected:
    // The order here is relied on elsewhere: node 0 is the input, node 1 the PassNode and node 2
    // the SetVariableNode. Connect takes the receiving node and its port first, then the sending
    // node and its port, so connection 0 runs from node 0 to node 1 and connection 1 from node 1
    // to node 2.
    GraphSerialization() {
        source.name = "Intro";
        input = source.AddNode<InputNode>();
        auto* a = source.AddNode<PassNode>();
        a->Model().setAttribute = "mark";
        auto* b = source.AddNode<SetVariableNode>();
        b->Model().variableName = "speed";
        b->Model().variableType = rttr::type::get<float>();
        source.Connect(a, 0, input, 0);
        // Switched off so that a round trip which loses the flag shows up in ExpectSameShape.
        source.Connect(b, 0, a, 0)->active = false;
        source.variables.AddVariable<float>("speed", 2.5f);
        target = platform::GameObject::Create("Target");
        // The transform belongs to the world and not to the graph, which makes it the external
        // reference of these tests.
        source.variables.AddVariable<platform::Ref<platform::Transform>>("where", target->GetTransform());
    }
    // The sizes are asserted first because the loop indexes both lists together. A failed ASSERT
    // leaves only this helper; the calling test carries on.
    static void ExpectSameShape(const VyreGraph& copy, const VyreGraph& original) {
        ASSERT_EQ(copy.Nodes().size(), original.Nodes().size());
        ASSERT_EQ(copy.Connections().size(), original.Connections().size());
        for (std::size_t i = 0; i < copy.Nodes().size(); ++i) {
            EXPECT_EQ(copy.Nodes()[i]->Id(), original.Nodes()[i]->Id());
            // The owner pointer must lead to the copy; one still leading to the original would tie
            // the new nodes to the wrong graph.
            EXPECT_EQ(copy.Nodes()[i]->Graph(), &copy);
            EXPECT_EQ(rttr::type::get(*copy.Nodes()[i]), rttr::type::get(*original.Nodes()[i]));
        }
        // Connections point at the copy's own nodes, shared with its node list.
        EXPECT_EQ(copy.Connections()[0]->inputNode, copy.Nodes()[1]);
        EXPECT_EQ(copy.Connections()[0]->outputNode, copy.Nodes()[0]);
        EXPECT_FALSE(copy.Connections()[1]->active);
        EXPECT_EQ(copy.variables.GetVariable<float>("speed")->GetValue(), 2.5f);
    }

    VyreGraph source;
    InputNode* input = nullptr;
    platform::GameObject* target = nullptr;
};

TEST_F(GraphSerialization, BytesRoundTripInBothFormatsWithExternalReferences) {
    for (SerializationFormat format : {SerializationFormat::BINARY, SerializationFormat::JSON}) {
        GraphReferences references;
        auto bytes = source.SerializeToBytes(format, references);
        ASSERT_TRUE(bytes.Ok()) << bytes.ErrorText();
        VyreGraph read;
        // An entry that stands for the source graph itself is swapped for the new graph, so that
        // whatever refers to its own graph refers to the one being read. Other entries, such as
        // the target's transform, stay as they are.
        for (auto& r : references)
            if (r == platform::ExternalReference(&source)) r = platform::ExternalReference(&read);
        auto status = read.DeserializeFromBytes(bytes.Value(), format, references);
        ASSERT_TRUE(status.Ok()) << status.ErrorText();
        ExpectSameShape(read, source);
        EXPECT_EQ(read.variables.GetVariable<platform::Ref<platform::Transform>>("where")->GetValue().Get(),
                  target->GetTransform());
    }
}

TEST_F(GraphSerialization, ACloneIsIndependentAndNamedLikeItsSource) {
    auto clone = source.Clone();
    ASSERT_TRUE(clone.Ok()) << clone.ErrorText();
    VyreGraph& copy = *clone.Value();
    ExpectSameShape(copy, source);
    EXPECT_EQ(copy.name, "Intro");
    EXPECT_EQ(copy.SourceAsset(), &source);
    // Model, variable and connection list are each changed on the copy, and the source must still
    // show "mark", 2.5 and two connections. Shared storage in any of the three would fail one of
    // the checks below.
    static_cast<PassNode*>(copy.Nodes()[1].get())->Model().setAttribute = "changed";
    copy.variables.GetVariable<float>("speed")->SetValue(9);
    copy.Connect(copy.Nodes()[2].get(), 0, copy.Nodes()[0].get(), 0);
    EXPECT_EQ(static_cast<PassNode*>(source.Nodes()[1].get())->Model().setAttribute, "mark");
    EXPECT_EQ(source.variables.GetVariable<float>("speed")->GetValue(), 2.5f);
    EXPECT_EQ(source.Connections().size(), 2u);
}

TEST_F(GraphSerialization, DamagedBytesFailWithWhereAndLeaveTheGraphAsItWas) {
    GraphReferences references;
    auto bytes = source.SerializeToBytes(SerializationFormat::BINARY, references).Value();
    VyreGraph read;
    // One node is put in first so that a failed read can be told from one that emptied the graph
    // or filled it halfway: the source has three nodes, and this graph must still have one.
    read.AddNode<InputNode>();
    std::vector<std::uint8_t> truncated(bytes.begin(),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    auto status = read.DeserializeFromBytes(truncated, SerializationFormat::BINARY, references);
    ASSERT_FALSE(status.Ok());
    EXPECT_FALSE(status.ErrorText().empty());
    EXPECT_EQ(read.Nodes().size(), 1u);
    // A reference list that is too short for the bytes is refused too.
    GraphReferences none;
    EXPECT_FALSE(read.DeserializeFromBytes(bytes, SerializationFormat::BINARY, none).Ok());
    // The bound form checks its own position against its list.
    EXPECT_FALSE(VyreGraphSerialization::FromBoundData(read, bytes, 7, references).Ok());
}

TEST_F(GraphSerialization, JsonNamesOnlyRegisteredClassesAndRecoversWrongModels) {
    auto json = VyreGraphSerialization::ToJson(source);
    ASSERT_TRUE(json.Ok()) << json.ErrorText();
    // The pointer from a node to its graph is left out of the JSON.
    EXPECT_FALSE(json.Value()["_nodes"][0].contains("_graph"));
    nlohmann::json unknown = json.Value();
    // The class is looked up among the registered types, so a name that is not one of them fails
    // the read, and the error gives the position of the node in the list.
    unknown["_nodes"][1]["class"] = "std::filesystem::path";
    VyreGraph read;
    auto refused = VyreGraphSerialization::FromJson(read, unknown);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.ErrorText().find("_nodes[1]"), std::string::npos) << refused.ErrorText();
    // A node whose model is of another node's class comes back with a default model.
    nlohmann::json wrongModel = json.Value();
    // Unlike an unknown class, this is repaired: the node stays a PassNode and its model is
    // replaced. The "mark" of the source is lost in the process, which the empty attribute below
    // shows.
    wrongModel["_nodes"][1]["_model"] = {{"class", "InputNodeModel"}, {"id", "Pass1"}};
    auto recovered = VyreGraphSerialization::FromJson(read, wrongModel);
    ASSERT_TRUE(recovered.Ok()) << recovered.ErrorText();
    auto* pass = dynamic_cast<PassNode*>(read.Nodes()[1].get());
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->Model().setAttribute, "");
    EXPECT_TRUE(log.Contains(LogLevel::WARNING,
                             "Model recreated on node Vyre.PassNode possibly due to serialization error."));
}

} // namespace
} // namespace Vyre::test
