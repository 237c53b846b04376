// Physics at battle scale: splash-damage sphere overlaps among 200 / 2,000 / 20,000 colliders, and
// the trigger phase with 100 turret triggers among 2,000 enemy spheres, each beside a brute-force
// loop over the same colliders in the same run. Also proves the frame allocates nothing once warm.
//
// BM_WorldPosition/<depth>: reading a leaf's world position and rotation under <depth> parents,
// from the cache (untouched since the last read) beside the walk up the parents it replaces.
//
// BM_OverlapSphere/<colliders>/<queries per frame>: the first query of a frame re-reads every
// collider's position (the /1 runs show that cost alone); the rest use the frame's grid, so
// ns_per_query of the /100 runs approaches the cost of one grid query.

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

using namespace platform;

namespace {

constexpr float SPLASH_RADIUS = 1.5f;

// Enemies spread at a battle's density (about one per 2 square units), under one parent like the
// spawner's.
std::vector<Collider*> MakeField(int count, std::mt19937& rng, float& half) {
    half = std::sqrt(static_cast<float>(count) * 2.0f) * 0.5f;
    std::uniform_real_distribution<float> pos(-half, half);
    GameObject* parent = GameObject::Create("Spawner");
    std::vector<Collider*> all;
    for (int i = 0; i < count; ++i) {
        GameObject* e = GameObject::Create("Enemy", parent);
        e->GetTransform()->SetLocalPosition({pos(rng), 0.0f, pos(rng)});
        e->GetTransform()->SetLocalScale(glm::vec3(0.8f));
        auto* s = e->AddComponent<SphereCollider>();
        s->SetRadius(0.4f);
        all.push_back(s);
    }
    return all;
}

std::vector<glm::vec3> QueryPoints(float half, int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-half, half);
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({pos(rng), 0.0f, pos(rng)});
    return points;
}

// Splash queries made from inside a frame, the way bullets make them.
class SplashProbe : public Component {
public:
    std::vector<glm::vec3> points;
    std::vector<Collider*> results;
    std::size_t found = 0;

protected:
    void Update() override {
        for (const glm::vec3& p : points)
            found += static_cast<std::size_t>(Physics::OverlapSphere(p, SPLASH_RADIUS, results));
    }
};

class BruteSplashProbe : public Component {
public:
    std::vector<glm::vec3> points;
    std::vector<Collider*> colliders;
    std::vector<Collider*> results;
    std::size_t found = 0;

protected:
    void Update() override {
        for (const glm::vec3& p : points) {
            results.clear();
            for (Collider* c : colliders)
                if (c->IsActiveAndEnabled() && c->OverlapsSphere(p, SPLASH_RADIUS)) results.push_back(c);
            found += results.size();
        }
    }
};

template <typename Probe> void RunSplash(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto count = static_cast<int>(state.range(0));
    const auto queries = static_cast<int>(state.range(1));
    std::mt19937 rng(7);
    World world;
    float half = 0.0f;
    std::vector<Collider*> all = MakeField(count, rng, half);
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    probe->points = QueryPoints(half, queries, rng);
    if constexpr (requires { probe->colliders; }) probe->colliders = all;
    probe->results.reserve(256);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);

    const std::uint64_t frames = bench::StepFrames(state, world);
    benchmark::DoNotOptimize(probe->found);
    state.counters["ns_per_query"] = benchmark::Counter(
        static_cast<double>(frames) * queries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits_per_query"] =
        static_cast<double>(probe->found) / (static_cast<double>(frames + 2) * queries);
}

// One frame of splash queries from inside an Update, the first of which re-reads every position.
void BM_OverlapSphere(benchmark::State& state) {
    RunSplash<SplashProbe>(state);
}
void BM_OverlapSphereBruteForce(benchmark::State& state) {
    RunSplash<BruteSplashProbe>(state);
}

// 100 turret triggers on slots among 2,000 enemy spheres.
std::vector<Collider*> MakeBattle(World&, std::mt19937& rng) {
    float half = 0.0f;
    std::vector<Collider*> all = MakeField(2000, rng, half);
    std::uniform_real_distribution<float> pos(-half, half);
    GameObject* board = GameObject::Create("Board");
    for (int i = 0; i < 100; ++i) {
        GameObject* t = GameObject::Create("Turret", board);
        t->GetTransform()->SetLocalPosition({pos(rng), 0.0f, pos(rng)});
        auto* box = t->AddComponent<BoxCollider>();
        box->isTrigger = true;
        all.push_back(box);
    }
    return all;
}

void BM_TriggerPhase(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::mt19937 rng(11);
    World world;
    MakeBattle(world, rng);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    bench::StepFrames(state, world);
}

// The same pairs found without a broadphase: every trigger against every collider, on volumes read
// once per frame.
void BM_TriggerPhaseBruteForce(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::mt19937 rng(11);
    World world;
    std::vector<Collider*> all = MakeBattle(world, rng);
    std::vector<ColliderShape> shapes(all.size());
    std::size_t pairs = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        for (std::size_t i = 0; i < all.size(); ++i)
            shapes[i] = all[i]->GetWorldShape();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!all[i]->isTrigger) continue;
            for (std::size_t j = 0; j < all.size(); ++j)
                if (j != i && (!all[j]->isTrigger || j > i) && shapes[i].Overlaps(shapes[j])) ++pairs;
        }
    }
    benchmark::DoNotOptimize(pairs);
}

// A chain of `depth` transforms below a root, each offset and turned a little.
Transform* MakeChain(int depth) {
    GameObject* node = GameObject::Create("Root");
    for (int i = 0; i < depth; ++i) {
        node = GameObject::Create("Link", node);
        node->GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.5f});
        node->GetTransform()->SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    }
    return node->GetTransform();
}

void BM_WorldPositionCached(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    Transform* leaf = MakeChain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf->GetPosition());
        benchmark::DoNotOptimize(leaf->GetRotation());
    }
}

// What every read cost before the cache: the same arithmetic, up the parents each time.
void BM_WorldPositionWalk(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    Transform* leaf = MakeChain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Transform* parent = leaf->GetParent();
        benchmark::DoNotOptimize(parent->TransformPoint(leaf->GetLocalPosition()));
        glm::quat rotation = leaf->GetLocalRotation();
        for (const Transform* t = parent; t != nullptr; t = t->GetParent())
            rotation = t->GetLocalRotation() * rotation;
        benchmark::DoNotOptimize(rotation);
    }
}

} // namespace

BENCHMARK(BM_WorldPositionCached)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_WorldPositionWalk)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(BM_OverlapSphere)
    ->Args({200, 1})
    ->Args({200, 100})
    ->Args({2000, 1})
    ->Args({2000, 100})
    ->Args({20000, 1})
    ->Args({20000, 100})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphereBruteForce)
    ->Args({200, 100})
    ->Args({2000, 100})
    ->Args({20000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPhase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerPhaseBruteForce)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
