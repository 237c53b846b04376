/*
 * Turns a graph into a tree of plain values and back, and builds the other forms on that: CBOR or
 * JSON bytes, deep copies, the bound form and the JSON of a graph asset. Pointers to graphs and
 * engine objects are written as positions in a reference list, so bytes must be read with a list
 * whose positions match. Copying and binding rely on this: they exchange the graph's own entry in
 * the list for another graph. A read fills a temporary graph first, and Adopt then moves the
 * result into the lasting one.
 */
#include "vyre/model/VyreGraphSerialization.h"

#include "vyre/model/VyreGraph.h"

#include "platform/core/Component.h"
#include "platform/serialize/GraphTypes.h"
#include "platform/serialize/ObjectGraphSerializer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace Vyre {
namespace {

using platform::MakeError;
using platform::ObjectGraphSerializer;
using platform::SerializeOptions;

// Graph pointers (a node's graph, a sub-graph node's asset) go to the reference list with the
// scene objects: the list is how a copy is pointed at itself.
ObjectGraphSerializer Serializer(GraphReferences* references) {
    SerializeOptions options;
    // Null when called from FromJson, which has no list of positions to resolve against.
    options.references = references;
    options.externalTypes = {rttr::type::get<VyreGraph>()};
    return ObjectGraphSerializer(std::move(options));
}

} // namespace

// Moves what `read` holds into `graph`, which owns it from then on. A list entry that came back
// empty is dropped: every later walk may take nodes and connections to be present.
void VyreGraphSerialization::Adopt(VyreGraph& graph, VyreGraph& read) {
    std::erase(read._nodes, nullptr);
    std::erase(read._connections, nullptr);
    // Only the structure, variables, version and name are taken over. Listeners, tweens, timers,
    // the controller and the initialized flag of `graph` stay as they are.
    graph._nodes = std::move(read._nodes);
    graph._connections = std::move(read._connections);
    graph.variables = std::move(read.variables);
    graph.version = read.version;
    // An unnamed source leaves the present name standing, so an instance that was named before the
    // read keeps its name.
    if (!read.name.empty()) graph.name = read.name;
    // In both readers `read` is a local that is gone when they return, so a node still pointing at
    // it would be left with a dangling graph pointer.
    for (const auto& n : graph._nodes)
        n->SetGraph(&graph);
    // A node reached only through a connection belongs here too.
    for (const auto& c : graph._connections) {
        if (c->inputNode != nullptr) c->inputNode->SetGraph(&graph);
        if (c->outputNode != nullptr) c->outputNode->SetGraph(&graph);
    }
}

platform::Result<std::vector<std::uint8_t>>
VyreGraphSerialization::SerializeToBytes(const VyreGraph& graph, SerializationFormat format,
                                         GraphReferences& references) {
    auto tree = Serializer(&references).Serialize(rttr::instance(const_cast<VyreGraph&>(graph)));
    if (!tree.Ok()) return tree.GetError();
    // BINARY means CBOR and any other value means JSON text. DeserializeFromBytes makes the same
    // choice, so a new format has to be added in both places.
    if (format == SerializationFormat::BINARY) return ObjectGraphSerializer::ToCbor(tree.Value());
    auto text = ObjectGraphSerializer::ToJson(tree.Value(), -1);
    if (!text.Ok()) return text.GetError();
    return std::vector<std::uint8_t>(text.Value().begin(), text.Value().end());
}

platform::Status VyreGraphSerialization::DeserializeFromBytes(VyreGraph& graph,
                                                              const std::vector<std::uint8_t>& bytes,
                                                              SerializationFormat format,
                                                              const GraphReferences& references) {
    // The reader only resolves positions; it never changes the list.
    auto serializer = Serializer(const_cast<GraphReferences*>(&references));
    auto tree = format == SerializationFormat::BINARY
                    ? serializer.FromCbor(std::span<const std::uint8_t>(bytes.data(), bytes.size()))
                    : serializer.FromJson(
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!tree.Ok()) return tree.GetError();
    // Read into a graph of its own, so a failure leaves `graph` as it was.
    VyreGraph read;
    if (auto status = serializer.Deserialize(tree.Value(), rttr::instance(read)); !status.Ok()) return status;
    Adopt(graph, read);
    return {};
}

// Copies by writing the graph to bytes and reading them into a new one. Nodes, connections and
// variables are thus built anew, while engine objects are found again through the same list and so
// are shared with the source.
platform::Result<std::unique_ptr<VyreGraph>> VyreGraphSerialization::Clone(const VyreGraph& graph) {
    GraphReferences references;
    auto bytes = SerializeToBytes(graph, SerializationFormat::BINARY, references);
    if (!bytes.Ok()) return bytes.GetError();
    auto copy = std::make_unique<VyreGraph>();
    const platform::ExternalReference source(const_cast<VyreGraph*>(&graph));
    // This must happen before the read, which resolves positions through the list. With the
    // entries [source, image], the reader sees [copy, image], and the nodes that pointed at the
    // source point at the copy.
    for (platform::ExternalReference& r : references)
        if (r == source) r = platform::ExternalReference(copy.get());
    if (auto status = DeserializeFromBytes(*copy, bytes.Value(), SerializationFormat::BINARY, references);
        !status.Ok())
        return status.GetError();
    copy->name = graph.name;
    // A clone of a clone names the first asset: when A is cloned to B and B to C, the source of C
    // is A, so C does not depend on how long B lives.
    copy->SetSourceAsset(graph.SourceAsset() != nullptr ? graph.SourceAsset() : &graph);
    return copy;
}

platform::Result<BoundGraphData> VyreGraphSerialization::ToBoundData(const VyreGraph& graph) {
    auto copy = Clone(graph);
    if (!copy.Ok()) return copy.GetError();
    BoundGraphData bound;
    auto bytes = SerializeToBytes(*copy.Value(), SerializationFormat::BINARY, bound.references);
    if (!bytes.Ok()) return bytes.GetError();
    bound.bytes = std::move(bytes.Value());
    // If the list is [image, copy], the stored index becomes 1 and the list [image, null]. If
    // nothing in the graph refers to the graph itself, the index stays -1 and FromBoundData
    // replaces no entry.
    const platform::ExternalReference self(copy.Value().get());
    auto it = std::find(bound.references.begin(), bound.references.end(), self);
    if (it != bound.references.end()) {
        bound.selfReferenceIndex = static_cast<int>(it - bound.references.begin());
        // The copy goes with this call; its place is taken by each instance made from the bytes.
        *it = nullptr;
    }
    return bound;
}

platform::Status VyreGraphSerialization::FromBoundData(VyreGraph& graph,
                                                       const std::vector<std::uint8_t>& bytes,
                                                       int selfReferenceIndex,
                                                       const GraphReferences& references) {
    GraphReferences resolved = references;
    if (selfReferenceIndex != -1) {
        // With three entries, 0 to 2 are accepted, while 3 or -2 is an error. The check comes
        // before the read, so `graph` is still unchanged when it fails.
        if (selfReferenceIndex < 0 || static_cast<std::size_t>(selfReferenceIndex) >= resolved.size())
            return MakeError("the graph's own position " + std::to_string(selfReferenceIndex) +
                             " is outside its reference list of " + std::to_string(resolved.size()) +
                             " entries");
        resolved[static_cast<std::size_t>(selfReferenceIndex)] = platform::ExternalReference(&graph);
    }
    return DeserializeFromBytes(graph, bytes, SerializationFormat::BINARY, resolved);
}

// The reference list is not part of the result, so the positions in the tree have to be replaced
// by paths and ids before it is returned.
platform::Result<nlohmann::json> VyreGraphSerialization::ToJson(const VyreGraph& graph) {
    GraphReferences references;
    auto tree = Serializer(&references).Serialize(rttr::instance(const_cast<VyreGraph&>(graph)));
    if (!tree.Ok()) return tree.GetError();
    nlohmann::json out = std::move(tree.Value());
    // A node's graph is the graph that holds it: content does not say it.
    if (auto nodes = out.find("_nodes"); nodes != out.end() && nodes->is_array())
        for (nlohmann::json& node : *nodes)
            if (node.is_object()) node.erase("_graph");
    // FromJson reads into a graph that it creates itself, so the root needs no class name.
    out.erase(platform::GraphTypes::CLASS_KEY);
    ContentReferences(out, references, &graph);
    return out;
}

// Content names engine objects as its readers do: assets by content path, scene objects by id.
void VyreGraphSerialization::ContentReferences(nlohmann::json& tree, const GraphReferences& references,
                                               const VyreGraph* self) {
    if (tree.is_array()) {
        for (nlohmann::json& item : tree)
            ContentReferences(item, references, self);
        return;
    }
    if (!tree.is_object()) return;
    // Only an object whose single entry is the external key with an unsigned number counts as a
    // reference. One with further keys is walked as ordinary data.
    if (auto external = tree.find(platform::GraphTypes::EXTERNAL_KEY);
        tree.size() == 1 && external != tree.end() && external->is_number_unsigned()) {
        // Copied out first, because assigning to `tree` below destroys the object that `external`
        // points into.
        const auto index = external->get<std::size_t>();
        const platform::ExternalReference none;
        // A position past the end of the list is treated as an empty reference and becomes null.
        const platform::ExternalReference& r = index < references.size() ? references[index] : none;
        // The order of the cases matters: a component is written as the id of its game object, not
        // its own, so it has to be tested before the general object case.
        if (r.GetAsset() != nullptr && r.GetAsset() != self)
            tree = r.GetAsset()->AssetPath();
        else if (const auto* component = dynamic_cast<const platform::Component*>(r.GetObject()))
            tree = component->GetGameObject()->GetInstanceId();
        else if (r.GetObject() != nullptr)
            tree = r.GetObject()->GetInstanceId();
        else
            tree = nullptr;
        return;
    }
    for (auto& [key, value] : tree.items())
        ContentReferences(value, references, self);
}

// Works like DeserializeFromBytes: a failed read discards only the local graph, and `graph` is
// touched only by Adopt.
platform::Status VyreGraphSerialization::FromJson(VyreGraph& graph, const nlohmann::json& json) {
    VyreGraph read;
    if (auto status = Serializer(nullptr).Deserialize(json, rttr::instance(read)); !status.Ok())
        return status;
    Adopt(graph, read);
    return {};
}

} // namespace Vyre

namespace Vyre {

platform::Result<std::vector<std::uint8_t>> VyreGraph::SerializeToBytes(SerializationFormat format,
                                                                        GraphReferences& references) const {
    return VyreGraphSerialization::SerializeToBytes(*this, format, references);
}

platform::Status VyreGraph::DeserializeFromBytes(const std::vector<std::uint8_t>& bytes,
                                                 SerializationFormat format,
                                                 const GraphReferences& references) {
    return VyreGraphSerialization::DeserializeFromBytes(*this, bytes, format, references);
}

platform::Result<std::unique_ptr<VyreGraph>> VyreGraph::Clone() const {
    return VyreGraphSerialization::Clone(*this);
}

// Returns a clone, so that taking the content apart, as SetContent does, leaves this graph whole.
// If cloning fails the holder is empty, and SetContent ignores an empty holder.
VyreGraphContent VyreGraph::GetContent() const {
    auto copy = VyreGraphSerialization::Clone(*this);
    if (!copy.Ok()) return {};
    return VyreGraphContent{std::shared_ptr<VyreGraph>(std::move(copy).Value())};
}

// Moves the lists out of the graph passed in, so anyone else who shares that graph finds it
// without nodes and connections afterwards.
void VyreGraph::SetContent(VyreGraphContent content) {
    if (content.graph != nullptr) VyreGraphSerialization::Adopt(*this, *content.graph);
}

} // namespace Vyre
