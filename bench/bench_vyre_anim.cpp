// The graph animation driver's frame: 200 UI objects, each with a graph of its own animating it.
// Time per object of one frame of the tween driver plus the nodes' update callbacks, and heap
// allocations per frame. "Steady": every object moves over a long animation (update callbacks
// only). "Looping": each graph bounces its object between two points every quarter second, so
// frames also carry completions, node outputs and new tweens.

#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/animation/AnimateAnchoredPositionNode.h"
#include "vyre/nodes/graph/InputNode.h"
#include "vyre/tween/VyreTween.h"
#include "vyre/tween/VyreTweenCore.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int OBJECTS = 200;
constexpr float FRAME = 1.0f / 60.0f;

Vyre::AnimateAnchoredPositionNode* Move(Vyre::VyreGraph& graph, float x, float time, Vyre::EaseType ease) {
    auto* node = graph.AddNode<Vyre::AnimateAnchoredPositionNode>();
    node->Model().toPosition.SetValue({x, 0.0f});
    node->Model().time.SetValue(time);
    node->Model().easeType.SetValue(ease);
    return node;
}

// One graph per object: the input starts a move; looping graphs move back and forth for ever.
void RunScene(benchmark::State& state, bool looping) {
    platform::Log::SetConsoleEnabled(false);
    platform::World world;
    platform::GameObject* canvas = platform::GameObject::Create("Canvas", nullptr, true);
    std::vector<std::unique_ptr<Vyre::VyreGraph>> graphs;
    const Vyre::EaseType eases[] = {Vyre::EaseType::LINEAR, Vyre::EaseType::BACK_OUT,
                                    Vyre::EaseType::SINE_INOUT, Vyre::EaseType::BOUNCE_OUT};
    for (int i = 0; i < OBJECTS; ++i) {
        auto graph = std::make_unique<Vyre::VyreGraph>();
        Vyre::NodeBase* input = graph->AddNode<Vyre::InputNode>();
        const Vyre::EaseType ease = eases[i % 4];
        auto* out = Move(*graph, 100.0f, looping ? 0.25f : 1.0e6f, ease);
        graph->Connect(out, 0, input, 0);
        if (looping) {
            auto* back = Move(*graph, 0.0f, 0.25f, ease);
            graph->Connect(back, 0, out, 0);
            graph->Connect(out, 0, back, 0);
        }
        graph->Initialize(nullptr);
        platform::GameObject* object = platform::GameObject::Create("Item", canvas, true);
        graph->ExecuteGraphInput("Input", Vyre::NodeFlowDataFactory::Create(object->GetTransform()));
        graphs.push_back(std::move(graph));
    }
    // A second of play first: the pool and every list reach their working size.
    for (int i = 0; i < 60; ++i)
        Vyre::VyreTweenCore::UpdateInternal(FRAME);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        Vyre::VyreTweenCore::UpdateInternal(FRAME);
        allocations += scope.Count();
    }
    const double objectFrames = static_cast<double>(state.iterations()) * OBJECTS;
    state.counters["ns_per_object"] =
        benchmark::Counter(objectFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    for (auto& graph : graphs)
        graph->Stop();
    Vyre::VyreTween::CleanAll();
}

void BM_Steady200AnimatedObjects(benchmark::State& state) {
    RunScene(state, false);
}
BENCHMARK(BM_Steady200AnimatedObjects);

void BM_Looping200AnimatedObjects(benchmark::State& state) {
    RunScene(state, true);
}
BENCHMARK(BM_Looping200AnimatedObjects);

} // namespace

BENCHMARK_MAIN();
