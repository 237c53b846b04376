#include "vyre/model/VyreGraph.h"
#include "vyre/model/VyreGraphSerialization.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/nodes/graph/SubGraphNode.h"

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace Vyre {
namespace {

// A sub-graph embedded in its node keeps what it points at outside itself (here a scene object
// held by one of its variables) through a round trip of the graph that holds it.
class BoundSubGraph : public platform::test::TestWorld {};

TEST_F(BoundSubGraph, ItsExternalReferencesSurviveTheParentsBytes) {
    platform::GameObject* ship = platform::GameObject::Create("Ship");
    VyreGraph inner;
    inner.AddNode<InputNode>();
    inner.variables.AddVariable<platform::Ref<platform::Transform>>("where", ship->GetTransform());
    auto bound = VyreGraphSerialization::ToBoundData(inner);
    ASSERT_TRUE(bound.Ok()) << bound.ErrorText();
    ASSERT_FALSE(bound.Value().references.empty());

    VyreGraph outer;
    auto* node = outer.AddNode<SubGraphNode>();
    node->_boundSubGraphData = bound.Value().bytes;
    node->_boundSubGraphReferences = bound.Value().references;
    node->_selfReferenceIndex = bound.Value().selfReferenceIndex;

    for (SerializationFormat format : {SerializationFormat::BINARY, SerializationFormat::JSON}) {
        SCOPED_TRACE(static_cast<int>(format));
        GraphReferences references;
        auto bytes = outer.SerializeToBytes(format, references);
        ASSERT_TRUE(bytes.Ok()) << bytes.ErrorText();
        VyreGraph read;
        ASSERT_TRUE(read.DeserializeFromBytes(bytes.Value(), format, references).Ok());
        auto* readNode = read.GetNodeByType<SubGraphNode>();
        ASSERT_NE(readNode, nullptr);
        VyreGraph* instance = readNode->SubGraph();
        ASSERT_NE(instance, nullptr);
        auto* where = instance->variables.GetVariable<platform::Ref<platform::Transform>>("where");
        ASSERT_NE(where, nullptr);
        EXPECT_EQ(where->GetValue().Get(), ship->GetTransform());
    }
    // And through a clone, the way a controller makes its instance.
    auto clone = outer.Clone();
    ASSERT_TRUE(clone.Ok()) << clone.ErrorText();
    auto* where = clone.Value()
                      ->GetNodeByType<SubGraphNode>()
                      ->SubGraph()
                      ->variables.GetVariable<platform::Ref<platform::Transform>>("where");
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->GetValue().Get(), ship->GetTransform());
}

} // namespace
} // namespace Vyre
