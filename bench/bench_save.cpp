// The full save of a battle in progress (19 cards with copies and levels, 40 slots, turrets on
// some of them) beside the same number of key writes done with raw SQLite (one prepared
// statement, one transaction, the store's pragmas), and reading every value back as the managers
// do at start-up. Both saves reach the disk with synchronous=FULL, so the disk dominates; the
// ratio shows what the store and the save's walk over the game add on top.
//
// The shop is not part of the game yet, so the save writes no shop cooldown keys.
//
// Time on the frame: BM_SaveAllData is the save that commits before it returns (the pause save,
// and every save before commits moved to the store thread); BM_SaveAllDataInBackground is the
// periodic save as it runs now, whose frame only collects the values and hands them over. Its
// commits still run, coalesced, on the store thread while the loop goes on.

#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SaveGameManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>
#include <unistd.h>

using namespace platform;
using namespace game;

namespace {

constexpr int SLOTS = 40;

std::filesystem::path BenchDirectory(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("lootguard-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Battle {
    World world;
    std::filesystem::path dir = BenchDirectory("save");

    Battle() {
        Log::SetConsoleEnabled(false);
        Application::SetDataDirectory(dir);
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        (void)AssetDatabase::InstallScenes(world);
        (void)world.LoadSceneNow("Battle");
        world.Step(1.0f / 60.0f);
        MergePlane& plane = *MergePlane::instance;
        // Slots up to 40, as a larger map would have; every third one holds a turret.
        for (int id = 200; static_cast<int>(plane.mergeNodes.size() + plane.inMapNodes.size()) < SLOTS;
             ++id) {
            std::string name = "BenchSlot";
            name += std::to_string(id);
            GameObject* slot = GameObject::Create(name);
            auto* node = slot->AddComponent<TurretNode>();
            node->orderId = id;
            plane.inMapNodes.emplace_back(node);
        }
        int i = 0;
        for (auto& node : plane.inMapNodes)
            if (node && node->IsUnlocked() && i++ % 3 == 0)
                plane.AddTurretToList(
                    node->BuildTurret(TurretsCardManager::instance->GetTurretCardById(1 + i % 17), 1 + i % 4)
                        ->GetComponent<Turret>());
        for (int id = 1; id <= 19; ++id)
            CurrencyManager::instance->ModifyCardCurrency(id, id);
        world.Step(1.0f / 60.0f);
    }
    ~Battle() {
        while (!world.Roots().empty())
            DestroyImmediate(world.Roots().front().get());
        PlayerPrefs::Close();
        AssetDatabase::Clear();
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveAllData(benchmark::State& state) {
    Battle battle;
    for (auto _ : state)
        if (!SaveGameManager::instance->SaveAllData()) state.SkipWithError("the save failed");
    state.counters["keys"] = static_cast<double>(PlayerPrefs::Get().Keys().size());
}

void BM_SaveAllDataInBackground(benchmark::State& state) {
    Battle battle;
    (void)SaveGameManager::instance->SaveAllData(); // the first copy sizes the buffers
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        if (!SaveGameManager::instance->SaveAllDataInBackground()) state.SkipWithError("the save failed");
        allocations += scope.Count();
    }
    // After the timed loop: the commits still owed finish before the store closes.
    PlayerPrefs::Get().WaitForCommits();
    state.counters["keys"] = static_cast<double>(PlayerPrefs::Get().Keys().size());
    state.counters["allocs/save"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_RawSqliteSave(benchmark::State& state) {
    // The same keys the game writes, as text keys with integer values.
    std::vector<std::string> keys;
    {
        Battle battle;
        (void)SaveGameManager::instance->SaveAllData();
        keys = PlayerPrefs::Get().Keys();
    }
    const auto dir = BenchDirectory("raw");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "raw.db").string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db,
        "CREATE TABLE preferences (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO preferences (key, kind, value) VALUES (?1, 'int', ?2)", -1, &insert,
                       nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM preferences", nullptr, nullptr, nullptr);
        int value = 0;
        for (const std::string& key : keys) {
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, ++value);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    state.counters["keys"] = static_cast<double>(keys.size());
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

// Opening the store and reading every value back through the getters the managers use.
void BM_LoadEveryValue(benchmark::State& state) {
    Battle battle;
    (void)SaveGameManager::instance->SaveAllData();
    std::vector<int> orderIds;
    for (const auto* list : {&MergePlane::instance->mergeNodes, &MergePlane::instance->inMapNodes})
        for (const auto& node : *list)
            orderIds.push_back(node->orderId);
    std::int64_t sink = 0;
    for (auto _ : state) {
        PlayerPrefs::Close();
        sink += LoadGameManager::GetSavedTime() + LoadGameManager::GetSavedPremiumCurrency() +
                LoadGameManager::GetSavedSoftCurrency() + LoadGameManager::GetSavedGoldCurrency() +
                static_cast<std::int64_t>(LoadGameManager::GetSavedSelectedTurrets().size()) +
                LoadGameManager::GetSavedLevel() + LoadGameManager::GetSavedStage() +
                LoadGameManager::GetSavedBuyTurretCost() + LoadGameManager::GetSavedBuyTurretMergeLevel() +
                LoadGameManager::GetDoubleDamageRemainingTime() +
                LoadGameManager::GetDoubleGoldRemainingTime() + LoadGameManager::GetSavedTutorialStep();
        for (int id = 1; id <= 19; ++id)
            sink += LoadGameManager::GetSavedCardLevel(id) + LoadGameManager::GetSavedCardCount(id);
        for (int id : orderIds)
            sink += LoadGameManager::GetSavedNodeLockState(id) + LoadGameManager::GetSavedTurretId(id) +
                    LoadGameManager::GetSavedTurretMergeLevel(id);
    }
    benchmark::DoNotOptimize(sink);
}

} // namespace

BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveAllDataInBackground)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawSqliteSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadEveryValue)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
