/*
 * Takes an object graph to a JSON tree, through CBOR or JSON text, and back into a second graph.
 * Objects that are not part of the tree go into a reference list, and the tree names them by their
 * place in it, so a reader needs a list in the writer's order. The fixture's tests check identity,
 * sharing and copying, then spoil the graph or the tree and compare the error's field path and
 * message. The last tests hand the decoders cut, oversized and deeply nested input.
 */
#include "SerializeTestTypes.h"

#include "platform/serialize/ObjectGraphSerializer.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform::serializetest {
namespace {

using nlohmann::json;

// Two nodes (one polymorphic), each pointing back at the graph and the first at a scene object and
// its transform, and two connections that share the nodes with the node list.
class SerializerTest : public ::testing::Test {
protected:
    SerializerTest() {
        auto fadeModel = std::make_shared<TestFadeModel>();
        fadeModel->id = "Fade1";
        fadeModel->duration = 0.25f;
        fadeModel->ease = TestEase::OUT_BACK;
        fadeModel->offset = {1, 2, 3};
        // The node holds its model through the base class, so the derived fields are filled in
        // before the assignment.
        fade->model = fadeModel;
        fade->graph = &graph;
        fade->target = &target;
        fade->anchor = target.GetTransform();
        // Differs from the "fresh" a new node starts with, so a round trip can show that this
        // field was left out.
        fade->cache = "warm";
        delay->model = std::make_shared<TestModel>();
        delay->model->id = "Delay1";
        delay->seconds = 1.5;
        delay->graph = &graph;
        graph.version = 4006;
        graph.nodes = {fade, delay};
        // Both connections reuse the two nodes from the list above, in opposite directions. A
        // reader that made new nodes here would break the pointer comparisons in the round trip
        // test.
        graph.connections = {Connect(delay, fade), Connect(fade, delay)};
        graph.connections[1]->active = false;
        graph.connections[1]->inputIndex = 1;
        graph.counters = {{"spawned", 3}, {"clicked", 0}};
        graph.labels = {"intro", "outro"};
    }

    static std::shared_ptr<TestConnection> Connect(std::shared_ptr<TestNode> input,
                                                   std::shared_ptr<TestNode> output) {
        auto connection = std::make_shared<TestConnection>();
        connection->inputNode = std::move(input);
        connection->outputNode = std::move(output);
        return connection;
    }

    // The options keep a pointer to the list, not a copy, so the list must outlive them and
    // changes made to it later are seen. Naming DataAsset as external makes a node's pointer back
    // to the graph an entry in the list instead of something to follow.
    static SerializeOptions WithReferences(std::vector<ExternalReference>* references) {
        SerializeOptions options;
        options.references = references;
        options.externalTypes = {rttr::type::get<DataAsset>()};
        return options;
    }

    // Fills the caller's list as a side effect; the tree is of use only together with it. A
    // failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
    // value, and an empty json is returned.
    json Tree(std::vector<ExternalReference>& references) {
        Result<json> tree = ObjectGraphSerializer(WithReferences(&references)).Serialize(graph);
        EXPECT_TRUE(tree.Ok()) << tree.ErrorText();
        return tree.Ok() ? tree.Value() : json();
    }

    // A copy made the way a graph clone is made: its own entry in the list points at the copy.
    static void Retarget(std::vector<ExternalReference>& references, TestGraph* from, TestGraph* to) {
        for (ExternalReference& reference : references) {
            // Replaced in place: the tree refers to entries by position, so nothing may be added,
            // removed or moved.
            if (reference == ExternalReference(from)) reference = ExternalReference(to);
        }
    }

    GameObject target{"Target"};
    TestGraph graph;
    // The member initialisers run before the constructor's body, which is why the body can already
    // fill in both nodes.
    std::shared_ptr<TestNode> fade = std::make_shared<TestNode>();
    std::shared_ptr<TestDelayNode> delay = std::make_shared<TestDelayNode>();
};

// One way of turning a tree into bytes or text and back, so that the same checks can run over
// both.
struct Encoding {
    const char* name;
    std::function<Result<json>(const ObjectGraphSerializer&, const json&)> roundTrip;
};

const Encoding ENCODINGS[] = {
    {"CBOR", [](const ObjectGraphSerializer& s,
                const json& tree) { return s.FromCbor(ObjectGraphSerializer::ToCbor(tree)); }},
    {"JSON",
     [](const ObjectGraphSerializer& s, const json& tree) -> Result<json> {
         Result<std::string> text = ObjectGraphSerializer::ToJson(tree);
         // An encoding error is passed on as the result, so the test reports it in the same place
         // as a decoding error.
         if (!text) return text.GetError();
         return s.FromJson(text.Value());
     }},
};

TEST_F(SerializerTest, RoundTripKeepsClassesSharingAndExternalReferencesInBothEncodings) {
    for (const Encoding& encoding : ENCODINGS) {
        SCOPED_TRACE(encoding.name);
        std::vector<ExternalReference> references;
        const json tree = Tree(references);
        // The graph itself, the scene object and its transform, each once however often referred to.
        ASSERT_EQ(references.size(), 3u);
        EXPECT_EQ(std::count(references.begin(), references.end(), ExternalReference(&graph)), 1);
        EXPECT_EQ(std::count(references.begin(), references.end(), ExternalReference(&target)), 1);
        EXPECT_EQ(std::count(references.begin(), references.end(), ExternalReference(target.GetTransform())),
                  1);

        TestGraph copy;
        // Has to come before Deserialize. Otherwise the nodes of the copy would point back at the
        // original graph.
        Retarget(references, &graph, &copy);
        const ObjectGraphSerializer reader(WithReferences(&references));
        Result<json> decoded = encoding.roundTrip(reader, tree);
        ASSERT_TRUE(decoded.Ok()) << decoded.ErrorText();
        Status read = reader.Deserialize(decoded.Value(), copy);
        ASSERT_TRUE(read.Ok()) << read.ErrorText();

        EXPECT_EQ(copy.version, 4006);
        EXPECT_EQ(copy.counters, graph.counters);
        EXPECT_EQ(copy.labels, graph.labels);
        ASSERT_EQ(copy.nodes.size(), 2u);
        const TestNode& fadeCopy = *copy.nodes[0];
        const auto* delayCopy = dynamic_cast<const TestDelayNode*>(copy.nodes[1].get());
        ASSERT_NE(delayCopy, nullptr);
        // Compares the exact class. A dynamic_cast would also accept a class derived from
        // TestNode, and so would not show that the plain node stayed plain.
        EXPECT_EQ(typeid(fadeCopy), typeid(TestNode));
        EXPECT_EQ(delayCopy->seconds, 1.5);
        const auto* fadeModel = dynamic_cast<const TestFadeModel*>(fadeCopy.model.get());
        ASSERT_NE(fadeModel, nullptr);
        EXPECT_EQ(fadeModel->id, "Fade1");
        EXPECT_EQ(fadeModel->duration, 0.25f);
        EXPECT_EQ(fadeModel->ease, TestEase::OUT_BACK);
        EXPECT_EQ(fadeModel->offset, glm::vec3(1, 2, 3));
        EXPECT_EQ(delayCopy->model->id, "Delay1");
        EXPECT_EQ(typeid(*delayCopy->model), typeid(TestModel));
        // The NonSerialized field is neither written nor read.
        EXPECT_EQ(fadeCopy.cache, "fresh");

        // The tree holds no pointer to the copy; this one comes from the entry that Retarget
        // changed.
        EXPECT_EQ(fadeCopy.graph, &copy);
        EXPECT_EQ(delayCopy->graph, &copy);
        EXPECT_EQ(fadeCopy.target.Get(), &target);
        EXPECT_EQ(fadeCopy.anchor.Get(), target.GetTransform());
        EXPECT_TRUE(delayCopy->target.IsEmpty());

        ASSERT_EQ(copy.connections.size(), 2u);
        // Compares pointers, not contents: the connection must hold the very node that is in the
        // list. The order is crossed because the first connection runs from delay, nodes[1], to
        // fade, nodes[0].
        EXPECT_EQ(copy.connections[0]->inputNode, copy.nodes[1]);
        EXPECT_EQ(copy.connections[0]->outputNode, copy.nodes[0]);
        EXPECT_EQ(copy.connections[1]->inputNode, copy.nodes[0]);
        EXPECT_FALSE(copy.connections[1]->active);
        EXPECT_EQ(copy.connections[1]->inputIndex, 1);
    }
}

TEST_F(SerializerTest, CloneThroughCborIsADeepCopy) {
    std::vector<ExternalReference> references;
    // One serializer serves both directions. Writing fills the list, Retarget then changes it, and
    // reading sees the change through the stored pointer.
    const ObjectGraphSerializer serializer(WithReferences(&references));
    Result<std::vector<std::uint8_t>> bytes = serializer.SerializeToCbor(graph);
    ASSERT_TRUE(bytes.Ok()) << bytes.ErrorText();
    TestGraph copy;
    Retarget(references, &graph, &copy);
    Status read = serializer.DeserializeFromCbor(bytes.Value(), copy);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();

    ASSERT_EQ(copy.nodes.size(), 2u);
    EXPECT_NE(copy.nodes[0], graph.nodes[0]);
    EXPECT_NE(copy.nodes[0]->model, graph.nodes[0]->model);
    // Changes the copy at several depths: a model, a derived node's field, a connection and the
    // node list itself. Had any of these been shared with the original, one of the checks below
    // would see the change.
    copy.nodes[0]->model->id = "Changed";
    static_cast<TestDelayNode&>(*copy.nodes[1]).seconds = 9;
    copy.connections[0]->active = false;
    copy.nodes.pop_back();
    EXPECT_EQ(graph.nodes.size(), 2u);
    EXPECT_EQ(graph.nodes[0]->model->id, "Fade1");
    EXPECT_EQ(delay->seconds, 1.5);
    EXPECT_TRUE(graph.connections[0]->active);
    EXPECT_EQ(graph.nodes[0]->graph, &graph);
}

TEST_F(SerializerTest, WithoutAListDataAssetsNeedAContentPathAndScenePointersAnObjectId) {
    Result<json> tree = ObjectGraphSerializer().Serialize(graph);
    ASSERT_FALSE(tree.Ok());
    // The first node's pointer to the graph is the first external met. With no list to put it in,
    // the graph would have to be named by content path, and this one has none.
    EXPECT_EQ(tree.GetError().field, "nodes[0].graph");
    EXPECT_NE(tree.ErrorText().find("no content path"), std::string::npos) << tree.ErrorText();
}

TEST_F(SerializerTest, SharedCyclesAreRefusedBothWays) {
    // They would never be freed; input that builds one is hostile.
    delay->next = fade;
    // Now fade leads to delay and delay back to fade. Starting from nodes[0], which is fade, the
    // first step reaches delay and the second reaches fade again, hence the path
    // nodes[0].next.next.
    fade->next = delay;
    std::vector<ExternalReference> references;
    Result<json> tree = ObjectGraphSerializer(WithReferences(&references)).Serialize(graph);
    // Breaks the cycle before an assertion can leave the test; two nodes that own each other would
    // not be freed. It also makes the graph writable again for the second half.
    fade->next.reset();
    ASSERT_FALSE(tree.Ok());
    EXPECT_EQ(tree.GetError().field, "nodes[0].next.next");
    EXPECT_NE(tree.ErrorText().find("cycle"), std::string::npos) << tree.ErrorText();

    json written = Tree(references);
    // Makes the first node its own successor. Its id is known by then, but the node is still being
    // read, so the reference closes a cycle instead of sharing a finished object.
    written["nodes"][0]["next"] = {{"$ref", written["nodes"][0]["$id"]}};
    TestGraph copy;
    Retarget(references, &graph, &copy);
    Status read = ObjectGraphSerializer(WithReferences(&references)).Deserialize(written, copy);
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.GetError().field, "nodes[0].next");
    EXPECT_NE(read.ErrorText().find("cycle"), std::string::npos) << read.ErrorText();
}

TEST_F(SerializerTest, WritingFailsWhereTheResultWouldNotReadBack) {
    // A chain of nodes nested past the depth limit.
    auto chain = [this] {
        std::shared_ptr<TestNode> link = delay;
        // The right-hand side is evaluated first, so the new node is hung on the current link
        // before link moves on to it. The 40 steps exceed the limit of 20 set below.
        for (int i = 0; i < 40; ++i)
            link = link->next = std::make_shared<TestNode>();
    };
    auto stray = std::make_shared<TestStrayNode>();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* field;
        const char* message;
    } cases[] = {
        {"class not registered for sharing", [&] { graph.nodes.push_back(stray); }, "nodes[2]",
         "RegisterShared"},
        {"too deep", chain, "nodes[1].next.next", "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases build on one another, as both change the fixture's graph. The stray node from
        // the first case is still at nodes[2] in the second, but the chain hangs from nodes[1] and
        // is met before it.
        c.arrange();
        std::vector<ExternalReference> references;
        SerializeOptions options = WithReferences(&references);
        options.limits.maxDepth = 20;
        Result<json> tree = ObjectGraphSerializer(options).Serialize(graph);
        ASSERT_FALSE(tree.Ok());
        // Looks for a part of the path, since the depth error is raised many ".next" steps down.
        EXPECT_NE(tree.GetError().field.find(c.field), std::string::npos) << tree.ErrorText();
        EXPECT_NE(tree.ErrorText().find(c.message), std::string::npos) << tree.ErrorText();
    }
}

TEST_F(SerializerTest, BadTreesFailNamingThePathAndTheFault) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* field;
        const char* message;
    } cases[] = {
        {"unknown class", [](json& t) { t["nodes"][0]["class"] = "NoSuchNode"; }, "nodes[0]",
         "unknown class \"NoSuchNode\""},
        {"class of another base", [](json& t) { t["nodes"][0]["class"] = "serializetest::TestOther"; },
         "nodes[0]", "is not a serializetest::TestNode"},
        {"class not registered for sharing",
         [](json& t) { t["nodes"][0]["class"] = "serializetest::TestStrayNode"; }, "nodes[0]",
         "not registered with RegisterShared"},
        {"model of the node class",
         [](json& t) { t["nodes"][0]["model"]["class"] = "serializetest::TestNode"; }, "nodes[0].model",
         "is not a serializetest::TestModel"},
        {"wrong type", [](json& t) { t["version"] = "abc"; }, "version", "expected an integer"},
        {"wrong type deep", [](json& t) { t["nodes"][0]["model"]["duration"] = true; },
         "nodes[0].model.duration", "expected a number"},
        {"unknown enum member", [](json& t) { t["nodes"][0]["model"]["ease"] = "BOUNCE"; },
         "nodes[0].model.ease", "unknown member"},
        {"unknown field", [](json& t) { t["nodes"][1]["bogus"] = 1; }, "nodes[1]", "unknown field \"bogus\""},
        {"field not serialized", [](json& t) { t["nodes"][0]["cache"] = "x"; }, "nodes[0].cache",
         "not serialized"},
        {"reference to nothing",
         [](json& t) {
             // No object in this small tree has an id that high. An id must belong to an object
             // that was read earlier.
             t["connections"][0]["inputNode"] = {{"$ref", 99}};
         },
         "connections[0].inputNode", "names no object read before it"},
        {"reference to a model where a node belongs",
         [](json& t) {
             // The id exists and has been read, but it belongs to a model, so it is the type check
             // that has to refuse it.
             t["connections"][0]["inputNode"] = {{"$ref", t["nodes"][0]["model"]["$id"]}};
         },
         "connections[0].inputNode", "not a serializetest::TestNode"},
        {"one id for two objects", [](json& t) { t["nodes"][1]["$id"] = t["nodes"][0]["$id"]; }, "nodes[1]",
         "given to two objects"},
        {"external outside the list",
         [](json& t) {
             // The list has three entries, so place 7 is past its end.
             t["nodes"][0]["target"] = {{"$external", 7}};
         },
         "nodes[0].target", "not in the list"},
        {"external of the wrong kind", [](json& t) { t["nodes"][0]["target"] = t["nodes"][0]["graph"]; },
         "nodes[0].target", "not a GameObject"},
        {"external written as a path", [](json& t) { t["nodes"][0]["target"] = "Canvas/Title"; },
         "nodes[0].target", "expected an external reference"},
        {"list where an object belongs", [](json& t) { t["nodes"][0]["model"] = json::array(); },
         "nodes[0].model", "expected an object of class"},
        {"root of another class", [](json& t) { t["class"] = "serializetest::TestOther"; }, "",
         "holds a serializetest::TestOther"},
    };
    std::vector<ExternalReference> references;
    const json tree = Tree(references);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json spoiled = tree;
        c.spoil(spoiled);
        TestGraph copy;
        // The tree, the target graph and the list are new for each case, so whatever a failed read
        // leaves behind cannot affect the next one.
        std::vector<ExternalReference> list = references;
        Status read = ObjectGraphSerializer(WithReferences(&list)).Deserialize(spoiled, copy);
        ASSERT_FALSE(read.Ok());
        // The whole path has to match here, including the empty path for a fault in the root
        // itself.
        EXPECT_EQ(read.GetError().field, c.field) << read.ErrorText();
        EXPECT_NE(read.ErrorText().find(c.message), std::string::npos) << read.ErrorText();
    }
}

TEST_F(SerializerTest, MapOfSharedObjectsRoundTripsWithoutAList) {
    // The data back end's shape: one map of data objects, no engine objects.
    std::map<std::string, std::shared_ptr<TestModel>> database = {
        {"profile", fade->model}, {"settings", delay->model}, {"alias", fade->model}};
    const ObjectGraphSerializer serializer;
    Result<json> tree = serializer.SerializeValue(database);
    ASSERT_TRUE(tree.Ok()) << tree.ErrorText();
    // The entry put in beforehand must be gone afterwards: a size of 3 rather than 4 shows that
    // reading replaces the map's contents and does not merge into them.
    std::map<std::string, std::shared_ptr<TestModel>> read = {{"stale", nullptr}};
    Result<json> text = serializer.FromJson(ObjectGraphSerializer::ToJson(tree.Value()).Value());
    ASSERT_TRUE(text.Ok()) << text.ErrorText();
    Status status = serializer.DeserializeInto(text.Value(), read);
    ASSERT_TRUE(status.Ok()) << status.ErrorText();
    ASSERT_EQ(read.size(), 3u);
    // The two keys led to one model before writing. Equal pointers show that it was read as one
    // shared object and not as two equal copies.
    EXPECT_EQ(read["alias"], read["profile"]);
    EXPECT_EQ(static_cast<TestFadeModel&>(*read["profile"]).duration, 0.25f);
    EXPECT_EQ(read["settings"]->id, "Delay1");
}

// ---- hostile bytes and text ----

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    // Taking int lets character literals and byte values stand side by side in the tables; the
    // cast keeps the low eight bits.
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

TEST(SerializerInput, EveryTruncationOfValidCborFailsCleanly) {
    const json tree = {{"a", {1, "two", {{"b", 3.5}}}}, {"c", json::binary({1, 2})}};
    const std::vector<std::uint8_t> bytes = ObjectGraphSerializer::ToCbor(tree);
    const ObjectGraphSerializer serializer;
    // Makes sure that the full input is accepted, so a failure below can come only from the cut.
    ASSERT_TRUE(serializer.FromCbor(bytes).Ok());
    // Covers each proper prefix, from no bytes at all to one byte short. The outermost item
    // declares its contents up front, so no prefix forms a complete value.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        Result<json> read = serializer.FromCbor(std::span(bytes.data(), size));
        EXPECT_FALSE(read.Ok()) << size;
    }
}

TEST(SerializerInput, HostileCborIsRefusedBeforeItIsParsed) {
    std::vector<std::uint8_t> bomb(200000, 0x81); // [[[[...
    // A value at the bottom completes the nesting, which leaves the depth as the reason to refuse
    // it.
    bomb.push_back(0x00);
    // Nothing closes these lists, yet the expected error is the depth: the limit has to be hit
    // long before the end of the input is.
    std::vector<std::uint8_t> indefiniteBomb(200000, 0x9F);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* field;
        const char* message;
    } cases[] = {
        {"depth bomb", bomb, "[0][0][0]", "nested deeper than 64 levels"},
        {"indefinite depth bomb", indefiniteBomb, "[0][0]", "nested deeper than 64 levels"},
        {"list claiming 2^64-1 elements", Bytes({0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}),
         "", "declares 18446744073709551615 entries"},
        {"text claiming 4 GB inside a map", Bytes({0xA1, 0x61, 'k', 0x7A, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}), "k",
         "declares 4294967295 bytes, 1 are left"},
        {"map claiming more pairs than bytes", Bytes({0xBA, 0x00, 0x01, 0x00, 0x00, 0x00}), "",
         "declares 65536"},
        {"list in a list", Bytes({0x82, 0x01, 0x99, 0xFF, 0xFF}), "[1]", "declares 65535"},
        {"head cut short", Bytes({0x1B, 0x00, 0x01}), "", "ends inside a value's head"},
        {"reserved head", Bytes({0x1C}), "", "malformed item head 0x1C"},
        {"tag", Bytes({0xC1, 0x00}), "", "tagged items"},
        {"stray break", Bytes({0x81, 0xFF}), "[0]", "break"},
        {"trailing bytes", Bytes({0x00, 0x00}), "", "1 bytes after the end"},
        {"empty", {}, "", "empty input"},
    };
    const ObjectGraphSerializer serializer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<json> read = serializer.FromCbor(c.bytes);
        ASSERT_FALSE(read.Ok());
        // Compares only as much of the path as the table gives. The depth errors lie dozens of
        // indexes down, so their first few are enough; an empty entry accepts any path.
        EXPECT_EQ(read.GetError().field.substr(0, std::string(c.field).size()), c.field) << read.ErrorText();
        EXPECT_NE(read.ErrorText().find(c.message), std::string::npos) << read.ErrorText();
    }
}

TEST(SerializerInput, LimitsHoldForTextAndBytes) {
    SerializeOptions options;
    options.limits.maxValues = 50;
    options.limits.maxBytes = 1000;
    const ObjectGraphSerializer serializer(options);
    // Sixty zeros exceed the 50 values allowed but take only 121 characters as text, well below
    // 1000, so the size limit cannot be what refuses them.
    const json many = json(std::vector<int>(60, 0));
    struct Case {
        const char* name;
        // The reads run while the table is being built; the loop only inspects their results. The
        // text depth bomb goes to a serializer with default limits, as its 200,000 characters
        // would otherwise fail on size first.
        Result<json> read;
        const char* message;
    } cases[] = {
        {"text depth bomb",
         ObjectGraphSerializer().FromJson(std::string(100000, '[') + std::string(100000, ']')),
         "nested deeper than 64"},
        {"text with too many values", serializer.FromJson(many.dump()), "more than 50 values"},
        {"bytes with too many values", serializer.FromCbor(ObjectGraphSerializer::ToCbor(many)),
         "more than 50 values"},
        {"text too large", serializer.FromJson(std::string(1001, ' ')), "more than the 1000 allowed"},
        {"bytes too large", serializer.FromCbor(std::vector<std::uint8_t>(1001, 0)),
         "more than the 1000 allowed"},
        {"text not JSON", serializer.FromJson("{\"a\": }"), "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.read.Ok());
        EXPECT_NE(c.read.ErrorText().find(c.message), std::string::npos) << c.read.ErrorText();
    }
    // A deep tree handed in directly is held to the same bound before anything walks it.
    json deep = 0;
    // Each round wraps the value in one more list, giving 100 levels against the default limit of
    // 64. The tree is built in memory, so the checks in FromCbor and FromJson are not involved.
    for (int i = 0; i < 100; ++i)
        deep = json::array({deep});
    TestGraph target;
    Status read = ObjectGraphSerializer().Deserialize(json{{"labels", deep}}, target);
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.ErrorText().find("nested deeper than 64"), std::string::npos) << read.ErrorText();
}

} // namespace
} // namespace platform::serializetest
