// The bytes are a serialized graph: the first byte picks the encoding (even: CBOR, odd: JSON text),
// the rest is read into a small registered graph of polymorphic nodes with shared connections and
// external references to two scene objects. Whatever reads must write again and read back to the
// same tree: the serializer's output is always its own valid input.
#include "platform/assets/AssetReferences.h"
#include "platform/assets/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/serialize/GraphTypes.h"
#include "platform/serialize/ObjectGraphSerializer.h"
#include "platform/serialize/SharedClasses.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <rttr/registration>
#include <span>
#include <string>
#include <vector>

namespace fuzzserialize {

// The registered values are 0 and 3, so the integers 1 and 2 lie between them without a name: an
// input can hold an ease number that matches no enumerator.
enum class Ease { LINEAR = 0, OUT_BACK = 3 };

struct Model {
    virtual ~Model() = default;
    std::string id;
    glm::vec3 offset{0, 0, 0};
    Ease ease = Ease::LINEAR;
    RTTR_ENABLE()
};

struct TimedModel : Model {
    float duration = 1;
    std::vector<double> keys;
    RTTR_ENABLE(Model)
};

class Graph;

struct Node {
    virtual ~Node() = default;
    std::shared_ptr<Model> model;
    // Does not own the graph. Graph derives from DataAsset, which Options lists as an external
    // type, so this pointer travels through the reference list and not as a nested copy of the
    // graph that holds the node.
    Graph* graph = nullptr;
    platform::Ref<platform::GameObject> target;
    std::shared_ptr<Node> next;
    // Registered below as NON_SERIALIZED, so it is no part of the tree and the comparison of trees
    // says nothing about it.
    std::string cache;
    RTTR_ENABLE()
};

struct DelayNode : Node {
    double seconds = 0;
    std::map<std::string, int> counters;
    RTTR_ENABLE(Node)
};

struct Connection {
    virtual ~Connection() = default;
    std::shared_ptr<Node> inputNode;
    std::shared_ptr<Node> outputNode;
    int inputIndex = 0;
    bool active = true;
    RTTR_ENABLE()
};

class Graph : public platform::DataAsset {
public:
    int version = 0;
    std::vector<std::shared_ptr<Node>> nodes;
    std::vector<std::shared_ptr<Connection>> connections;
    std::map<std::string, std::shared_ptr<Model>> models;
    RTTR_ENABLE(platform::DataAsset)
};

} // namespace fuzzserialize

// The five classes held through shared_ptr are also given to RegisterShared, after their own
// registration. Graph is not among them: here it is held by value or pointed to by Node::graph. A
// new node type needs both steps.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace fuzzserialize;
    registration::enumeration<Ease>("fuzzserialize::Ease")(value("LINEAR", Ease::LINEAR),
                                                           value("OUT_BACK", Ease::OUT_BACK));
    registration::class_<Model>("fuzzserialize::Model")
        .property("id", &Model::id)
        .property("offset", &Model::offset)
        .property("ease", &Model::ease);
    registration::class_<TimedModel>("fuzzserialize::TimedModel")
        .property("duration", &TimedModel::duration)
        .property("keys", &TimedModel::keys);
    registration::class_<Node>("fuzzserialize::Node")
        .property("model", &Node::model)
        .property("graph", &Node::graph)
        .property("target", &Node::target)
        .property("next", &Node::next)
        .property("cache", &Node::cache)(metadata(platform::NON_SERIALIZED, true));
    registration::class_<DelayNode>("fuzzserialize::DelayNode")
        .property("seconds", &DelayNode::seconds)
        .property("counters", &DelayNode::counters);
    registration::class_<Connection>("fuzzserialize::Connection")
        .property("inputNode", &Connection::inputNode)
        .property("outputNode", &Connection::outputNode)
        .property("inputIndex", &Connection::inputIndex)
        .property("active", &Connection::active);
    registration::class_<Graph>("fuzzserialize::Graph")
        .property("version", &Graph::version)
        .property("nodes", &Graph::nodes)
        .property("connections", &Graph::connections)
        .property("models", &Graph::models);
    platform::RegisterShared<Model>();
    platform::RegisterShared<TimedModel>();
    platform::RegisterShared<Node>();
    platform::RegisterShared<DelayNode>();
    platform::RegisterShared<Connection>();
}

namespace {

using namespace platform;
using nlohmann::json;

struct Scene {
    GameObject first{"First"};
    GameObject second{"Second"};
};

// The options keep the pointer, not a copy of the list, so the vector must outlive the serializer
// built from them. A reader takes its objects from the list; a writer starts with an empty one and
// fills it.
SerializeOptions Options(std::vector<ExternalReference>* references) {
    SerializeOptions options;
    options.references = references;
    options.externalTypes = {rttr::type::get<DataAsset>()};
    return options;
}

// Aborting is what makes the fuzzer keep the input as a finding. The message goes straight to
// stderr because console logging is switched off.
void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_serialize: %s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and never deleted, so the two scene objects keep their addresses from one input
    // to the next.
    static Scene* scene = [] {
        Log::SetConsoleEnabled(false);
        return new Scene();
    }();
    // Without a first byte there is no encoding to pick, and size - 1 below would wrap around.
    if (size == 0) return 0;
    fuzzserialize::Graph graph;
    // The order decides which object a reference in the input means: the graph itself, the first
    // object, the Transform of the second object, then null.
    std::vector<ExternalReference> references = {ExternalReference(&graph), ExternalReference(&scene->first),
                                                 ExternalReference(scene->second.GetTransform()), nullptr};
    const ObjectGraphSerializer serializer(Options(&references));
    // The byte is used up whatever it is. A plain JSON file starts with an opening brace, 0x7B or
    // 123, which is odd and picks JSON, but the text then lacks its brace; a seed needs one extra
    // byte in front.
    const bool cbor = data[0] % 2 == 0;
    const std::span<const std::uint8_t> payload(data + 1, size - 1);
    Result<json> tree = cbor ? serializer.FromCbor(payload)
                             : serializer.FromJson(std::string_view(
                                   reinterpret_cast<const char*>(payload.data()), payload.size()));
    // Refusing malformed input is a normal result, here and in the next step. Failures count only
    // once a graph has been read.
    if (!tree) return 0;
    if (!serializer.Deserialize(tree.Value(), graph)) return 0;

    // What was read writes, and the written form reads back into the same tree.
    std::vector<ExternalReference> written;
    // A fresh list, so that it holds just what this graph refers to, in the order of writing.
    Result<json> again = ObjectGraphSerializer(Options(&written)).Serialize(graph);
    if (!again) Fail("a graph that was read does not write", again.ErrorText());
    const std::vector<std::uint8_t> bytes = ObjectGraphSerializer::ToCbor(again.Value());
    fuzzserialize::Graph copy;
    // References to the graph must lead to the copy, or the copy's nodes would point back into the
    // original. Scene objects stay as they are, since both graphs share them. This has to happen
    // before the reader uses the list.
    for (ExternalReference& reference : written)
        if (reference == ExternalReference(&graph)) reference = ExternalReference(&copy);
    const ObjectGraphSerializer reader(Options(&written));
    if (Status read = reader.DeserializeFromCbor(bytes, copy); !read)
        Fail("written bytes do not read back", read.ErrorText());
    std::vector<ExternalReference> rewritten;
    Result<json> third = ObjectGraphSerializer(Options(&rewritten)).Serialize(copy);
    if (!third) Fail("a copy does not write", third.ErrorText());
    // Compared with the first written tree, not with the input, which may leave fields out or
    // spell them differently.
    if (third.Value() != again.Value()) Fail("a copy writes differently", third.Value().dump());
    // The lists cannot be compared entry by entry, because one names the graph where the other
    // names the copy. If the first holds the graph and one scene object, the second must also have
    // two entries.
    if (rewritten.size() != written.size())
        Fail("a copy refers to other objects", std::to_string(rewritten.size()));
    return 0;
}
