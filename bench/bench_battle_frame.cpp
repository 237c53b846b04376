// One frame of the battle scene during a wave, with the shop open in the background (its screen
// shown, the free chest's countdown ticking) and without the shop at all. The shop's share of
// the frame is the difference; it should stay within 5 % ("shop_over_plain", CPU time per frame
// of the second over the first; BM_BattleFrameShopShare measures the same with both interleaved in
// one run, which a busy machine disturbs less). The timed boosts join the same measure later.

#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyStats.h"
#include "game/battle/Spawner.h"
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/economy/TurretsCardManager.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopScreenManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <unistd.h>

using namespace platform;

namespace {

double plainNsPerFrame = 0.0;

// CPU time of this thread: the machine may be busy with other work.
double ThreadNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct BattleScene {
    World world;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lootguard-bench-battle-" + std::to_string(::getpid()));

    explicit BattleScene(bool withShop) {
        Log::SetConsoleEnabled(false);
        std::filesystem::remove_all(dir);
        Application::SetDataDirectory(dir);
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        (void)AssetDatabase::InstallScenes(world);
        Random::Seed(11);
        (void)world.LoadSceneNow("Battle");
        if (!withShop) DestroyImmediate(GameObject::Find("Canvas/ShopScreen"));
        world.Step(1.0f / 60.0f);
        // A board in play: turrets of the four kinds on the first free map slots.
        game::MergePlane& plane = *game::MergePlane::instance;
        const int cards[] = {1, 6, 10, 14};
        int built = 0;
        for (auto& node : plane.inMapNodes)
            if (node && node->IsUnlocked() && !node->turret && built < 4)
                plane.AddTurretToList(
                    node->BuildTurret(game::TurretsCardManager::instance->GetTurretCardById(cards[built++]),
                                      3)
                        ->GetComponent<game::Turret>());
        if (game::ShopScreenManager* shop = game::ShopScreenManager::instance) {
            auto* group = shop->GetComponent<CanvasGroup>();
            group->alpha = 1.0f;
            group->interactable = true;
            if (game::ShopItem* chest = shop->FindAdItem("Uncommon Chest")) chest->adCooldown = 14400.0f;
            if (game::ShopItem* gems = shop->FindAdItem("premium_0")) gems->adCooldown = 7200.0f;
        }
        // Into the wave: the first enemies are out on the path. Then the moment is held (the
        // spawner stops, the enemies stand where they are and cannot die), so that every timed
        // frame of both runs is the same frame of the same battle.
        for (int i = 0; i < 60 * 8; ++i)
            world.Step(1.0f / 60.0f);
        game::Spawner::instance->StopAllRoutines();
        game::Spawner::instance->CancelInvoke("StartWave");
        for (GameObject* enemy : world.FindAllWithTag("Enemy")) {
            if (auto* movement = enemy->GetComponent<game::EnemyMovement>()) movement->SetEnabled(false);
            if (auto* stats = enemy->GetComponent<game::EnemyStats>()) stats->SetHealth(1e15);
        }
        world.Step(1.0f / 60.0f);
    }
    ~BattleScene() {
        while (!world.Roots().empty())
            DestroyImmediate(world.Roots().front().get());
        PlayerPrefs::Close();
        AssetDatabase::Clear();
        std::filesystem::remove_all(dir);
    }
};

void BM_BattleFrameWithoutShop(benchmark::State& state) {
    BattleScene scene(false);
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t frames = bench::StepFrames(state, scene.world);
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    plainNsPerFrame = frames == 0 ? 0.0 : ns / static_cast<double>(frames);
    state.counters["enemies"] = static_cast<double>(scene.world.FindAllWithTag("Enemy").size());
    state.counters["turrets"] = static_cast<double>(game::MergePlane::instance->GetAllTurretsInGame().size());
}

void BM_BattleFrameWithShopOpen(benchmark::State& state) {
    BattleScene scene(true);
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t frames = bench::StepFrames(state, scene.world);
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    if (frames > 0 && plainNsPerFrame > 0.0)
        state.counters["shop_over_plain"] = (ns / static_cast<double>(frames)) / plainNsPerFrame;
    state.counters["enemies"] = static_cast<double>(scene.world.FindAllWithTag("Enemy").size());
}

// The two measures above run one after the other, so a busy machine moves them apart. Here one
// battle alternates blocks of frames with the shop screen in the scene and taken out of it
// (deactivated), so both see the same load; "shop_over_plain" is their CPU time ratio.
void BM_BattleFrameShopShare(benchmark::State& state) {
    BattleScene scene(true);
    GameObject* shop = GameObject::Find("Canvas/ShopScreen");
    constexpr int BLOCK = 120;
    double withShop = 0.0, without = 0.0;
    for (auto _ : state) {
        for (const bool on : {true, false}) {
            shop->SetActive(on);
            scene.world.Step(1.0f / 60.0f); // the toggle's own frame is not measured
            const double start = ThreadNs();
            for (int i = 0; i < BLOCK; ++i)
                scene.world.Step(1.0f / 60.0f);
            (on ? withShop : without) += ThreadNs() - start;
        }
    }
    shop->SetActive(true);
    if (without > 0.0) state.counters["shop_over_plain"] = withShop / without;
    state.counters["frames_per_iteration"] = 2 * BLOCK;
}

} // namespace

BENCHMARK(BM_BattleFrameShopShare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithoutShop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameWithShopOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
