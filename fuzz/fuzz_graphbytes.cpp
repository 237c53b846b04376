// One graph's bytes per run, read as the binary form a controller or a sub-graph node keeps, with a
// reference list holding the graph itself, a transform and an empty entry. What reads is then
// cloned, initialized (sub-graphs instance themselves from their own bytes) and written back.

#include "vyre/model/VyreGraph.h"
#include "vyre/model/VyreGraphSerialization.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cstdint>
#include <vector>

namespace {

struct Scene {
    platform::World world;
    platform::GameObject* target = nullptr;
    Scene() {
        platform::Log::SetConsoleEnabled(false);
        platform::Log::SetCaptureLimit(64);
        target = platform::GameObject::Create("Target");
    }
};

Scene& Shared() {
    static Scene* scene = new Scene();
    return *scene;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene& scene = Shared();
    const std::vector<std::uint8_t> bytes(data, data + size);
    Vyre::VyreGraph graph;
    const Vyre::GraphReferences references{platform::ExternalReference(scene.target->GetTransform()),
                                           nullptr};
    if (!Vyre::VyreGraphSerialization::FromBoundData(graph, bytes, 1, references).Ok()) return 0;
    auto clone = graph.Clone();
    if (!clone.Ok()) return 0;
    clone.Value()->Initialize(nullptr);
    Vyre::GraphReferences written;
    (void)clone.Value()->SerializeToBytes(Vyre::SerializationFormat::BINARY, written);
    return 0;
}
