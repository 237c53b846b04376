// 2,000 live enemies walking a 20-waypoint path with slows and poison running: the per-enemy
// cost of a battle frame, and proof that a frame allocates nothing once the enemies exist.

#include "game/battle/EnemyController.h"
#include "game/battle/LevelConfiguration.h"
#include "game/battle/Spawner.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

using namespace platform;
using namespace game;

namespace {

void BM_EnemiesFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto count = static_cast<int>(state.range(0));
    AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
    World world;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();

    // A long zig-zag path, so no enemy reaches the exit while the benchmark runs.
    GameObject* map = GameObject::Create("Map");
    auto* config = map->AddComponent<LevelConfiguration>();
    for (int i = 0; i < 20; ++i) {
        std::string name = "W";
        name += std::to_string(i);
        GameObject* w = GameObject::Create(name, map);
        // Even waypoints lie at x -25 and odd ones at 25, each 60 further along z. A leg is
        // therefore about 78 units, and the 19 legs come to roughly 1,480.
        w->GetTransform()->SetLocalPosition(
            {i % 2 == 0 ? -25.0f : 25.0f, 0.0f, 60.0f * static_cast<float>(i)});
        config->waypoints.emplace_back(w->GetTransform());
    }
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    // Set before any enemy is created or any frame runs, so the path is in place from the first
    // step.
    spawner->currentLevelConfiguration = config;

    const Template* enemyTemplate = AssetDatabase::LoadTemplate("templates/enemies/GroundEnemy.json").Value();
    std::vector<EnemyController*> enemies;
    for (int i = 0; i < count; ++i) {
        // Enemies start 0.02 apart along z: with 2,000 the last stands at 39.98, short of the
        // second waypoint's 60.
        glm::vec3 at(-25.0f, 0.0f, 0.02f * static_cast<float>(i));
        GameObject* e = Instantiate(enemyTemplate, at, glm::quat(1, 0, 0, 0), spawner->GetGameObject());
        auto* controller = e->GetComponent<EnemyController>();
        // Health this large keeps the poison applied below from killing enemies, so the divisor
        // used for the per-enemy cost stays true.
        controller->stats->SetHealth(1e12);
        enemies.push_back(controller);
    }
    world.Step(1.0f / 60.0f); // Starts
    for (EnemyController* e : enemies) {
        e->ApplySlow(30, 1'000'000);
        e->ApplyDot(1, 1e6f, 0.5f);
    }
    // Takes the first frame with the effects active out of the measurement.
    world.Step(1.0f / 60.0f);

    const std::uint64_t frames = bench::StepFrames(state, world);
    // Rate and invert together give seconds divided by enemy updates: 1,000 frames of 2,000
    // enemies in one second yield 5e-7, which is 500 ns.
    state.counters["ns_per_enemy"] = benchmark::Counter(
        static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The world itself outlives the Clear below, so its objects, built from a loaded template, are
    // destroyed first. The front root is fetched anew each time because destroying it changes the
    // list.
    while (!world.Roots().empty())
        DestroyImmediate(world.Roots().front().get());
    AssetDatabase::Clear();
}

} // namespace

BENCHMARK(BM_EnemiesFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
