/*
 * Describes the graph class to the reflection system, so that the object-graph serializer can read
 * and write it by property name, and registers how a graph asset's content converts to and from
 * JSON. Both conversion functions hand the work to VyreGraphSerialization: one fills a new graph
 * from the JSON, the other writes out the graph it is given.
 */
#include "vyre/model/VyreGraph.h"
#include "vyre/model/VyreGraphSerialization.h"

#include "platform/assets/AssetReferences.h"
#include "platform/serialize/GraphTypes.h"

#include <rttr/registration>

// The "graph" property is marked NON_SERIALIZED because its getter clones the graph through the
// same serializer: written along with the others, it would start one write inside another without
// end. ToJson looks up "_nodes" by that name, so the two must change together.
RTTR_REGISTRATION {
    using namespace Vyre;
    using platform::NON_SERIALIZED;
    rttr::registration::class_<VyreGraph>("VyreGraph")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("name", &VyreGraph::name)
        .property("version", &VyreGraph::version)
        .property("variables", &VyreGraph::variables)
        .property("_nodes", &VyreGraph::Nodes, &VyreGraph::SetNodes)
        .property("_connections", &VyreGraph::Connections, &VyreGraph::SetConnections)
        .property("graph", &VyreGraph::GetContent,
                  &VyreGraph::SetContent)(rttr::metadata(NON_SERIALIZED, true))
        .property_readonly("GraphPath", &VyreGraph::GraphPath)
        .property_readonly("CurrentExecutionCount", &VyreGraph::CurrentExecutionCount)
        .property_readonly("IsBound", &VyreGraph::IsBound)
        .method("Stop", &VyreGraph::Stop)
        .method("GetExtractedClipCache", &VyreGraph::GetExtractedClipCache);
    platform::RegisterAssetReferences<VyreGraph>();
    // A graph asset's content: {"class": "VyreGraph", "name": ..., "graph": {"_nodes": [...], ...}},
    // read whole by the object-graph serializer (nodes and connections refer to each other).
    platform::JsonValue::RegisterConverter(
        rttr::type::get<VyreGraphContent>(),
        [](const nlohmann::json& value, const rttr::type&, platform::JsonReadContext*,
           const std::string& fieldPath) -> platform::Result<rttr::variant> {
            auto graph = std::make_shared<VyreGraph>();
            if (auto status = VyreGraphSerialization::FromJson(*graph, value); !status.Ok()) {
                platform::Error error = status.GetError();
                // Puts the place of this value in front of the place inside it: fieldPath "graph"
                // and field "_nodes" give "graph._nodes". An error without a field gets fieldPath
                // alone.
                error.field = error.field.empty() ? fieldPath : fieldPath + "." + error.field;
                return error;
            }
            return rttr::variant(VyreGraphContent{graph});
        },
        [](const rttr::variant& value) -> nlohmann::json {
            const auto& content = value.get_value<VyreGraphContent>();
            // A holder without a graph becomes JSON null, since ToJson needs a graph to refer to.
            if (content.graph == nullptr) return nullptr;
            auto json = VyreGraphSerialization::ToJson(*content.graph);
            return json.Ok() ? json.Value() : nlohmann::json(nullptr);
        });
}
