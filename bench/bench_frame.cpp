// One frame of a scene of many objects, each with one component that updates: the cost the
// frame loop itself adds per object, and proof that a steady frame allocates nothing.

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

class Drifter : public Component {
public:
    glm::vec3 velocity{1.0f, 0.0f, 0.5f};

protected:
    void Update() override {
        GetTransform()->SetLocalPosition(GetTransform()->GetLocalPosition() + velocity * Time::DeltaTime());
    }
    RTTR_ENABLE(Component)
};

void BM_Frame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto count = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < count; ++i)
        GameObject::Create("Drifter")->AddComponent<Drifter>();
    world.Step(1.0f / 60.0f); // runs the Starts: from here on every frame is a steady one

    const std::uint64_t frames = bench::StepFrames(state, world);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects"] = count;
}

} // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
