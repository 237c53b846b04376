// The shipped battle, set up by the bot past the tutorial, frame by frame with both timed boosts
// running and without them. BM_BattleFrameBoostsVsPlain alternates the two in one loop on the
// same battle (the boosts switched on and off between frames, so the battle's own drift falls on
// both alike) and reports boosted_vs_plain, the boosted frames' CPU time over the plain ones' (the
// goal is at most 1.05), with each side's allocations.

#include "game/battle/EnemyController.h"
#include "game/battle/EnemyStats.h"
#include "game/boosts/DoubleDamageManager.h"
#include "game/boosts/DoubleGoldManager.h"
#include "game/bot/Bot.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>
#include <utility>

using namespace platform;
using namespace game;

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Battle {
    World world;
    std::filesystem::path dir;

    Battle() {
        Log::SetConsoleEnabled(false);
        dir =
            std::filesystem::temp_directory_path() / ("lootguard-bench-boosts-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Application::SetDataDirectory(dir);
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        AssetDatabase::Clear();
        if (!AssetDatabase::InstallScenes(world).Ok()) throw std::runtime_error("no scenes");
        PlayerPrefs::Get().SetInt("tutorial_step", 18);
        PlayerPrefs::Get().SetInt("gold_currency", 200);
        (void)PlayerPrefs::Get().Save();
        Random::Seed(5);
        auto loaded = world.LoadSceneNow("Battle");
        if (!loaded.Ok()) throw std::runtime_error(loaded.ErrorText());
        world.Step(DT);
        GameObject* bot = GameObject::Create("Bot");
        bot->AddComponent<Bot>();
        // A minute of play sets the board: turrets bought and merged, a wave on the path, shots
        // flying. The bot then leaves: its decisions, a few a second, would fall on one side of
        // the alternation and be counted as the boosts' cost.
        world.StepSeconds(60.0f);
        DestroyImmediate(bot);
        if (DoubleDamageManager::instance == nullptr || DoubleGoldManager::instance == nullptr)
            throw std::runtime_error("the battle has no boosts");
    }
    ~Battle() {
        while (!world.Roots().empty())
            DestroyImmediate(world.Roots().front().get());
        PlayerPrefs::Close();
        AssetDatabase::Clear();
        std::filesystem::remove_all(dir);
    }
    // Off keeps the boosts' time aside and on gives it back, so the boosted frames count down one
    // day of boost as play would, redrawing the labels once a second.
    void SetBoosts(bool on) {
        if (on == boostsOn) return;
        boostsOn = on;
        std::swap(DoubleDamageManager::instance->timeRemaining, keptDamage);
        std::swap(DoubleGoldManager::instance->timeRemaining, keptGold);
    }
    bool boostsOn = false;
    double keptDamage = 86400.0;
    double keptGold = 86400.0;
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    const bool boosted = state.range(0) != 0;
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        battle.SetBoosts(boosted);
        bench::AllocationScope scope;
        battle.world.Step(DT);
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetLabel(boosted ? "both boosts running" : "no boost");
}

// The thread's own CPU time: the machine's other work does not land on one side of the ratio.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Arg 0: the battle as played, where double damage kills sooner, so boosted frames also carry
// more deaths (coins, gold labels). Arg 1: the wave kept alive (untimed, between frames), so both
// sides do the same play and the ratio is what running the boosts costs a frame.
void BM_BattleFrameBoostsVsPlain(benchmark::State& state) {
    Battle battle;
    const bool sameKills = state.range(0) != 0;
    double plain = 0, boosted = 0;
    std::uint64_t boostedAllocations = 0, plainAllocations = 0, frames = 0;
    std::uint64_t order = 42;
    for (auto _ : state) {
        if (sameKills)
            for (GameObject* enemy : battle.world.FindAllWithTag("Enemy"))
                if (auto* controller = enemy->GetComponent<EnemyController>())
                    if (controller->stats) controller->stats->health = 1e12;
        // Which side steps first is drawn anew each round: the battle's periodic work (target
        // searches every 6 frames, spawns every 90) would otherwise always fall on one side.
        order = order * 6364136223846793005ull + 1442695040888963407ull;
        const bool boostedFirst = (order >> 63) != 0;
        for (int side = 0; side < 2; ++side) {
            const bool on = (side == 0) == boostedFirst;
            battle.SetBoosts(on);
            bench::AllocationScope scope;
            const double start = CpuSeconds();
            battle.world.Step(DT);
            (on ? boosted : plain) += CpuSeconds() - start;
            (on ? boostedAllocations : plainAllocations) += scope.Count();
        }
        ++frames;
    }
    state.counters["boosted_vs_plain"] = plain > 0 ? boosted / plain : 0.0;
    state.counters["boosted_allocs_per_frame"] =
        static_cast<double>(boostedAllocations) / static_cast<double>(frames);
    state.counters["plain_allocs_per_frame"] =
        static_cast<double>(plainAllocations) / static_cast<double>(frames);
    state.SetLabel(sameKills ? "same play on both sides" : "as played");
}

} // namespace

BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameBoostsVsPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_MAIN();
