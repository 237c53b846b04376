// One frame of a scene of many objects, each with one component that updates: the cost the
// frame loop itself adds per object, and proof that a steady frame allocates nothing. Beside it
// the reference: a bare loop of virtual calls on heap objects doing the same work, so the
// frame's overhead reads as a ratio ("x_bare"). Last, the teardown of a battle's worth of enemies
// against the time it took to spawn them ("destroy_over_spawn").

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/BareLoop.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>
#include <chrono>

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
    state.counters["x_bare"] = bench::RatioToBareLoop(world, static_cast<std::size_t>(count));
}

// The reference alone, for its own ns per object.
void BM_BareLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    bench::BareScene scene(count);
    std::uint64_t frames = 0;
    for (auto _ : state) {
        scene.Frame(1.0f / 60.0f);
        ++frames;
    }
    benchmark::DoNotOptimize(scene.Checksum());
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(frames) * static_cast<double>(count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects"] = static_cast<double>(count);
}

// An enemy as the battle has it: a few components, a routine waiting out a delay and a
// repeating delayed call.
class Walker : public Component {
protected:
    void Update() override {
        Transform* t = GetTransform();
        glm::vec3 p = t->GetLocalPosition();
        p.x += Time::DeltaTime();
        t->SetLocalPosition(p);
    }
    RTTR_ENABLE(Component)
};
class Health : public Component {
public:
    float hp = 10;
    RTTR_ENABLE(Component)
};
class Pulse : public Component {
public:
    Routine Blink() {
        for (;;)
            co_await WaitForSeconds{0.5f};
    }
    RTTR_ENABLE(Component)
};

void BM_SpawnThenDestroy(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto count = static_cast<int>(state.range(0));
    using Clock = std::chrono::steady_clock;
    double spawnSeconds = 0, destroySeconds = 0;
    for (auto _ : state) {
        World world;
        std::vector<GameObject*> enemies;
        enemies.reserve(static_cast<std::size_t>(count));
        GameObject* field = GameObject::Create("Enemies");
        world.Step(1.0f / 60.0f);

        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < count; ++i) {
            // Half are roots, half children of one container, as spawned enemies and effects are.
            GameObject* e = GameObject::Create("Enemy", i % 2 == 0 ? nullptr : field);
            e->SetTag("Enemy");
            e->AddComponent<Walker>();
            e->AddComponent<Health>();
            auto* pulse = e->AddComponent<Pulse>();
            pulse->StartRoutine(pulse->Blink());
            pulse->InvokeRepeating([] {}, 1.0f, 1.0f);
            enemies.push_back(e);
        }
        world.Step(1.0f / 60.0f);
        const Clock::time_point t1 = Clock::now();
        // Killed in spawn order, like enemies that reach the end of the path one after another.
        for (GameObject* e : enemies)
            world.Destroy(e);
        world.Step(1.0f / 60.0f);
        const Clock::time_point t2 = Clock::now();

        spawnSeconds += std::chrono::duration<double>(t1 - t0).count();
        destroySeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        if (world.ObjectCount() != 1) state.SkipWithError("enemies survived the teardown");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["spawn_ms"] = spawnSeconds / n * 1e3;
    state.counters["destroy_ms"] = destroySeconds / n * 1e3;
    state.counters["destroy_over_spawn"] = spawnSeconds > 0 ? destroySeconds / spawnSeconds : 0;
}

} // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnThenDestroy)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
