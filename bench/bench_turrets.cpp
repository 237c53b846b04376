// 100 turrets against 200, 2,000 and 20,000 enemies: one full round of target re-selection (every
// turret once, as happens every 0.1 s) beside a plain struct-of-arrays loop making the same
// choice, and the whole battle frame at 2,000 enemies with bullets and splash flying (shots and
// impact effects come from pools, so its allocs_per_frame is 0).
// BM_TurretTargetRoundVsReference times both rounds alternately in one loop and reports
// round_vs_reference, the turrets' time over the plain loop's (the goal is at most 1.3).

#include "game/battle/EnemyController.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyRoster.h"
#include "game/battle/Turret.h"
#include "game/battle/TurretCard.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TimedDestroy.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fmt/format.h>
#include <glm/gtx/norm.hpp>
#include <stdexcept>

using namespace platform;
using namespace game;

namespace {

constexpr int TURRETS = 100;
constexpr float FIELD = 40.0f; // enemies and turrets share a 40 x 40 board

struct Battlefield {
    World world;
    std::vector<Turret*> turrets;
    std::vector<EnemyController*> enemies;

    explicit Battlefield(int enemyCount) {
        Log::SetConsoleEnabled(false);
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        (void)AssetDatabase::InstallScenes(world); // the content's layers
        Random::Seed(7);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        auto enemy = AssetDatabase::LoadTemplate("templates/enemies/GroundEnemy.json");
        if (!enemy.Ok()) throw std::runtime_error(enemy.ErrorText());
        const Template* enemyTemplate = enemy.Value();
        for (int i = 0; i < enemyCount; ++i) {
            glm::vec3 at(Random::Range(0.0f, FIELD), 0.0f, Random::Range(0.0f, FIELD));
            GameObject* e = Instantiate(enemyTemplate, at, glm::quat(1, 0, 0, 0));
            e->GetComponent<EnemyMovement>()->SetEnabled(false);
            auto* controller = e->GetComponent<EnemyController>();
            controller->stats->SetHealth(1e15);
            controller->SetOrderId(Random::Range(0, enemyCount / 4 + 1)); // plenty of ties
            enemies.push_back(controller);
        }
        // A quarter of each kind: single target, splash, poison, freeze.
        const int cardIds[] = {1, 6, 10, 14};
        for (int i = 0; i < TURRETS; ++i) {
            auto loaded = AssetDatabase::LoadDataAsset<TurretCard>(
                fmt::format("cards/card{:02d}.json", cardIds[i % 4]));
            if (!loaded.Ok()) throw std::runtime_error(loaded.ErrorText());
            TurretCard* card = loaded.Value();
            glm::vec3 at(4.0f * static_cast<float>(i % 10) + 2.0f, 0.0f,
                         4.0f * static_cast<float>(i / 10) + 2.0f);
            GameObject* t = Instantiate(card->turretModel, at, glm::quat(1, 0, 0, 0));
            auto* turret = t->GetComponent<Turret>();
            turret->SetCard(card);
            turret->canShoot = true;
            turrets.push_back(turret);
        }
        world.Step(1.0f / 60.0f); // first frames: ranges fixed, targets found
        world.Step(1.0f / 60.0f);
    }
    ~Battlefield() {
        while (!world.Roots().empty())
            DestroyImmediate(world.Roots().front().get());
        AssetDatabase::Clear();
    }
};

// The same rule as the turrets: smallest order id within range, the first met wins ties.
struct EnemyArrays {
    std::vector<float> x, y, z;
    std::vector<int> orderId;
};

int SelectTarget(const EnemyArrays& soa, glm::vec3 at, float range) {
    const float rangeSquared = range * range;
    int best = -1;
    int bestId = 0;
    const std::size_t n = soa.x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = soa.x[i] - at.x, dy = soa.y[i] - at.y, dz = soa.z[i] - at.z;
        if (dx * dx + dy * dy + dz * dz > rangeSquared) continue;
        if (best < 0 || soa.orderId[i] < bestId) {
            best = static_cast<int>(i);
            bestId = soa.orderId[i];
        }
    }
    return best;
}

// The battlefield's enemies as the reference reads them: plain arrays, filled once.
EnemyArrays ArraysOf(const Battlefield& field) {
    EnemyArrays soa;
    for (EnemyController* e : field.enemies) {
        const glm::vec3 p = e->GetTransform()->GetPosition();
        soa.x.push_back(p.x);
        soa.y.push_back(p.y);
        soa.z.push_back(p.z);
        soa.orderId.push_back(e->orderId);
    }
    return soa;
}

void BM_TurretTargetRound(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    // Each round is a frame's worth: the shared candidate list is rebuilt once, then every turret searches.
    for (auto _ : state) {
        EnemyRoster::Invalidate();
        for (Turret* t : field.turrets)
            t->UpdateTarget();
    }
    state.counters["ns_per_turret"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * TURRETS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReferenceTargetRound(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    const EnemyArrays soa = ArraysOf(field);
    // The reference must agree with the turrets before its time means anything.
    for (Turret* t : field.turrets) {
        t->UpdateTarget();
        const int chosen = SelectTarget(soa, t->GetTransform()->GetPosition(), t->nodeRange);
        EnemyController* expected = chosen < 0 ? nullptr : field.enemies[static_cast<std::size_t>(chosen)];
        if ((chosen < 0) != !t->target || (expected != nullptr && expected != t->targetEnemy.Get())) {
            state.SkipWithError("the reference loop chose another target");
            return;
        }
    }
    for (auto _ : state)
        for (Turret* t : field.turrets)
            benchmark::DoNotOptimize(SelectTarget(soa, t->GetTransform()->GetPosition(), t->nodeRange));
    state.counters["ns_per_turret"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * TURRETS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TurretTargetRoundVsReference(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    const EnemyArrays soa = ArraysOf(field);
    using Clock = std::chrono::steady_clock;
    Clock::duration turrets{}, reference{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        EnemyRoster::Invalidate(); // a new frame's round: positions read again
        for (Turret* t : field.turrets)
            t->UpdateTarget();
        const auto t1 = Clock::now();
        for (Turret* t : field.turrets)
            benchmark::DoNotOptimize(SelectTarget(soa, t->GetTransform()->GetPosition(), t->nodeRange));
        const auto t2 = Clock::now();
        turrets += t1 - t0;
        reference += t2 - t1;
    }
    const double perTurret = static_cast<double>(state.iterations()) * TURRETS;
    state.counters["turret_ns"] = std::chrono::duration<double, std::nano>(turrets).count() / perTurret;
    state.counters["reference_ns"] = std::chrono::duration<double, std::nano>(reference).count() / perTurret;
    state.counters["round_vs_reference"] =
        std::chrono::duration<double>(turrets).count() / std::chrono::duration<double>(reference).count();
}

void BM_BattleFrame(benchmark::State& state) {
    Battlefield field(static_cast<int>(state.range(0)));
    // Two minutes of battle first: bullets in flight, splashes landing, impact effects (3 s each)
    // expiring as fast as new ones appear. By then the pools hold a battle's worth and the scene's
    // lists have reached their high-water marks, so a frame allocates nothing.
    field.world.StepSeconds(120.0f);
    bench::StepFrames(state, field.world);
    // Proof that the turrets were hitting all along: the impact effects of the last 3 s.
    std::size_t effects = 0;
    for (const auto& root : field.world.Roots())
        if (root->GetComponent<TimedDestroy>() != nullptr) ++effects;
    state.counters["impact_effects"] = static_cast<double>(effects);
}

} // namespace

BENCHMARK(BM_TurretTargetRound)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceTargetRound)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurretTargetRoundVsReference)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
