// Building the card screen with all 19 cards of the shipped collection: the views made from their
// template, each handed its card, and the type grids laid out, as when the battle scene starts.
// The budget is one frame (16 ms) in a release build: `mean_ms` is what to read, `worst_ms` the
// slowest build seen (a busy machine shows there first).

#include "game/economy/TurretsCardManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
using namespace game;

namespace {

// Collects the containers the cards are built into, leaving out null ones so the caller can use
// each pointer unchecked. The raw pointers stay usable across builds because the benchmark
// destroys only the containers' children.
std::vector<GameObject*> Wrappers(TurretsCardManager& cards) {
    std::vector<GameObject*> out;
    for (GameObject* w :
         {cards.utilityCardsWrapper.Get(), cards.singleCardsWrapper.Get(), cards.splashCardsWrapper.Get(),
          cards.freezeCardsWrapper.Get(), cards.damageOverTimeCardsWrapper.Get()})
        if (w != nullptr) out.push_back(w);
    return out;
}

void BM_CardScreenBuild(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const auto dir =
        std::filesystem::temp_directory_path() / ("lootguard-bench-cards-" + std::to_string(::getpid()));
    // The directory name holds the process id, so a leftover from an earlier process with the same
    // id is wiped before the run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Application::SetDataDirectory(dir);
    AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
    {
        // The world lives in its own block so that it is gone before the preferences and the asset
        // database are closed below.
        World world;
        (void)AssetDatabase::InstallScenes(world);
        if (!world.LoadSceneNow("Battle")) {
            state.SkipWithError("the battle scene did not load");
            return;
        }
        world.Step(1.0f / 60.0f);
        TurretsCardManager* cards = TurretsCardManager::instance;
        // Timings are comparable only for the same number of cards, so any other count ends the
        // run with an error.
        if (cards == nullptr || cards->GetAllCards().size() != 19) {
            state.SkipWithError("the shipped collection is not the 19 cards this measures");
            return;
        }
        const std::vector<GameObject*> wrappers = Wrappers(*cards);
        double worstMs = 0.0;
        double totalMs = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            // Each build must start from empty containers, or cards would pile up from one
            // iteration to the next. The loop rereads the child count, so it relies on
            // DestroyImmediate removing the child at once.
            for (GameObject* w : wrappers)
                while (w->ChildCount() > 0)
                    DestroyImmediate(w->GetChild(w->ChildCount() - 1));
            state.ResumeTiming();
            // A separate clock, started after timing resumes, supplies the mean and the worst
            // build, which the library's own total cannot give.
            const auto start = std::chrono::steady_clock::now();
            cards->CreateCards();
            // No world step runs inside the loop, so the layout is called directly to fall within
            // the measured time.
            for (GameObject* w : wrappers)
                if (auto* grid = w->GetComponent<GridLayoutGroup>()) grid->LayoutChildren();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            totalMs += ms;
            if (ms > worstMs) worstMs = ms;
        }
        // Wall-clock mean: 50 builds taking 400 ms together give 8. The lower bound of 1 avoids
        // dividing by zero.
        state.counters["mean_ms"] =
            totalMs / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
        state.counters["worst_ms"] = worstMs;
        state.counters["budget_ms"] = 16.0;
        while (!world.Roots().empty())
            DestroyImmediate(world.Roots().front().get());
    }
    PlayerPrefs::Close();
    AssetDatabase::Clear();
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_CardScreenBuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
