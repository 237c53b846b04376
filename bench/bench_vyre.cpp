// The graph runtime's costs that content pays for. One flow through a chain of 20 pass-through
// nodes (each execution copies the flow's attributes and records a debug item): time and heap
// allocations per node. A clone of a 50-node graph (what every controller and sub-graph node does
// once): time per clone.

#include "vyre/execution/NodeFlowDataFactory.h"
#include "vyre/model/NodeBaseOf.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/graph/InputNode.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include "platform/serialize/SharedClasses.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <rttr/registration>

namespace {

class ChainNodeModel : public Vyre::NodeModelBase {
public:
    RTTR_ENABLE(Vyre::NodeModelBase)
};

// Finishes at once and fires its only output: the least a node can do.
class ChainNode : public Vyre::NodeBaseOf<ChainNodeModel> {
public:
    RTTR_ENABLE(Vyre::NodeBaseOf<ChainNodeModel>)

protected:
    void OnExecuteStart(Vyre::NodeFlowData& flowData) override {
        OnExecuteEnd();
        OnExecuteOutput(0, flowData);
    }
};

// An input followed by `length` chain nodes, each connected to the next.
void BuildChain(Vyre::VyreGraph& graph, int length) {
    graph.name = "Chain";
    Vyre::NodeBase* previous = graph.AddNode<Vyre::InputNode>();
    for (int i = 0; i < length; ++i) {
        Vyre::NodeBase* node = graph.AddNode<ChainNode>();
        graph.Connect(node, 0, previous, 0);
        previous = node;
    }
}

void BM_FlowThrough20NodeChain(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    platform::World world;
    platform::GameObject* target = platform::GameObject::Create("Target");
    Vyre::VyreGraph graph;
    constexpr int LENGTH = 20;
    BuildChain(graph, LENGTH);
    graph.Initialize(nullptr);
    const Vyre::NodeFlowData data = Vyre::NodeFlowDataFactory::Create(target->GetTransform());
    // Fill the debug ring once, so its items have their texts' room and the loop measures steady play.
    for (int i = 0; i < 300; ++i)
        graph.ExecuteGraphInput("Input", data);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        graph.ExecuteGraphInput("Input", data);
        allocations += scope.Count();
    }
    const double nodes = static_cast<double>(state.iterations()) * (LENGTH + 1);
    state.counters["ns_per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_node"] = static_cast<double>(allocations) / nodes;
}
BENCHMARK(BM_FlowThrough20NodeChain);

void BM_Clone50NodeGraph(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    Vyre::VyreGraph graph;
    BuildChain(graph, 49);
    graph.variables.AddVariable<float>("speed", 2.0f);
    for (auto _ : state) {
        auto clone = graph.Clone();
        if (!clone.Ok()) {
            state.SkipWithError(clone.ErrorText().c_str());
            break;
        }
        benchmark::DoNotOptimize(clone.Value().get());
    }
}
// Time per iteration is the time per clone.
BENCHMARK(BM_Clone50NodeGraph)->Unit(benchmark::kMicrosecond);

} // namespace

RTTR_REGISTRATION {
    rttr::registration::class_<ChainNodeModel>("ChainNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    rttr::registration::class_<Vyre::NodeBaseOf<ChainNodeModel>>("NodeBase<ChainNodeModel>");
    rttr::registration::class_<ChainNode>("ChainNode")(Vyre::NodeMetadata::Inputs(1),
                                                       Vyre::NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<ChainNodeModel>();
    platform::RegisterShared<ChainNode>();
}

BENCHMARK_MAIN();
