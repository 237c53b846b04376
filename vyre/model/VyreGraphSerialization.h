#pragma once
// Graphs to and from the object-graph serializer: bytes, clones, the bound form kept in
// controllers and sub-graph nodes, and graph assets authored as JSON. Bytes and files are outside
// data: a damaged or hostile one fails with an error that says what and where, never more.

#include "vyre/model/GraphReferences.h"
#include "vyre/model/SerializationFormat.h"

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace Vyre {

class VyreGraph;

// A graph embedded in serialized form, and the position of the graph itself in its references.
struct BoundGraphData {
    std::vector<std::uint8_t> bytes;
    GraphReferences references;
    int selfReferenceIndex = -1;
};

class VyreGraphSerialization {
public:
    static platform::Result<std::vector<std::uint8_t>>
    SerializeToBytes(const VyreGraph& graph, SerializationFormat format, GraphReferences& references);
    // Replaces the graph's nodes, connections and variables by those read; on failure the graph
    // is left as it was.
    static platform::Status DeserializeFromBytes(VyreGraph& graph, const std::vector<std::uint8_t>& bytes,
                                                 SerializationFormat format,
                                                 const GraphReferences& references);
    static platform::Result<std::unique_ptr<VyreGraph>> Clone(const VyreGraph& graph);

    // A copy of `graph` in bound form (its bytes, references and the copy's own position in them).
    static platform::Result<BoundGraphData> ToBoundData(const VyreGraph& graph);
    // Reads bound bytes into `graph`, with `graph` itself at `selfReferenceIndex` of a copy of
    // `references` (the stored list is never changed). An index outside the list is an error.
    static platform::Status FromBoundData(VyreGraph& graph, const std::vector<std::uint8_t>& bytes,
                                          int selfReferenceIndex, const GraphReferences& references);

    // The JSON form of a graph asset's content (what a file under content/graphs/ holds).
    static platform::Result<nlohmann::json> ToJson(const VyreGraph& graph);
    static platform::Status FromJson(VyreGraph& graph, const nlohmann::json& json);

    // Moves the nodes, connections and variables of `read` into `graph`, whose they become.
    static void Adopt(VyreGraph& graph, VyreGraph& read);

private:
    static void ContentReferences(nlohmann::json& tree, const GraphReferences& references,
                                  const VyreGraph* self);
};

} // namespace Vyre
