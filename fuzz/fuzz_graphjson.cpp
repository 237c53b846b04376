// One graph asset's text per run, read as content reads a file under content/graphs/: parsed with
// the content limits, loaded through the graph's content field, then written back to JSON and read
// again, and cloned.

#include "vyre/model/VyreGraph.h"
#include "vyre/model/VyreGraphSerialization.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cstdint>
#include <string_view>

namespace {

struct Setup {
    platform::World world;
    Setup() {
        platform::Log::SetConsoleEnabled(false);
        platform::Log::SetCaptureLimit(64);
        platform::AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup* setup = new Setup();
    (void)setup;
    auto json = platform::AssetDatabase::ParseJson(
        std::string_view(reinterpret_cast<const char*>(data), size), "graphs/fuzz.json");
    if (!json.Ok()) return 0;
    const nlohmann::json& tree =
        json.Value().is_object() && json.Value().contains("graph") ? json.Value()["graph"] : json.Value();
    Vyre::VyreGraph graph;
    if (!Vyre::VyreGraphSerialization::FromJson(graph, tree).Ok()) return 0;
    auto written = Vyre::VyreGraphSerialization::ToJson(graph);
    if (written.Ok()) {
        Vyre::VyreGraph again;
        (void)Vyre::VyreGraphSerialization::FromJson(again, written.Value());
    }
    (void)graph.Clone();
    return 0;
}
