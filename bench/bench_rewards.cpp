// The shipped battle frame, played by the bot (turrets bought, merged and placed, waves on the
// path), alone and with what a chest opening adds on top of it: the icons of a 20-reward chest
// flying from the reward grid to the bottom bar's buttons (launched again once the last has
// landed, so they fly in nearly every timed frame), the stage panel sliding one place and back,
// and two floating texts. BM_RewardFlightsOverBattleFrame times the same number of frames of both
// scenes, built alike from one seed, and reports with_over_without (the goal is at most 1.10);
// the two BM_BattleFrame* runs give each frame's own time and allocations.

#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/MoveAnimation.h"
#include "game/battle/Spawner.h"
#include "game/battle/StagePanelController.h"
#include "game/bot/Bot.h"
#include "game/economy/RewardData.h"
#include "game/rewards/RewardCard.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using namespace platform;
using namespace game;

namespace {

constexpr int REWARDS = 20;

// The battle scene, a few seconds into a wave, optionally with the reward flights running.
class Battle {
public:
    explicit Battle(bool withRewards) {
        Log::SetConsoleEnabled(false);
        dataDir = std::filesystem::temp_directory_path() /
                  ("lootguard-bench-rewards-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        Application::SetDataDirectory(dataDir);
        AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR);
        AssetDatabase::Clear();
        Random::Seed(11);
        (void)AssetDatabase::InstallScenes(world);
        auto loaded = world.LoadSceneNow("Battle");
        if (!loaded.Ok()) throw std::runtime_error(loaded.ErrorText());
        // Drawn offscreen at half the reference size: a frame is its update and its picture.
        auto offscreen = SdlRenderer::Offscreen(540, 960);
        if (!offscreen.Ok()) throw std::runtime_error(offscreen.ErrorText());
        renderer = std::move(offscreen.Value());
        scene = std::make_unique<SceneRenderer>(*renderer);
        world.Step(1.0f / 60.0f);
        GameObject::Create("Bot")->AddComponent<Bot>();
        world.StepSeconds(40.0f); // turrets on the map, a wave on the path
        if (withRewards) AddRewards();
    }
    ~Battle() {
        while (!world.Roots().empty())
            DestroyImmediate(world.Roots().front().get());
        PlayerPrefs::Close();
        AssetDatabase::Clear();
        std::filesystem::remove_all(dataDir);
    }

    void Frame() {
        if (!cards.empty()) KeepBusy();
        world.Step(1.0f / 60.0f);
        scene->Render(world);
    }
    World& GetWorld() { return world; }
    std::size_t FlyingIcons() const {
        std::size_t n = 0;
        for (Component* c : world.FindObjectsOfType(rttr::type::get<MoveAnimation>()))
            n += static_cast<MoveAnimation*>(c)->movingObjects.size();
        return n;
    }

private:
    // The bottom bar's buttons where the scene does not have them yet.
    static void EnsureButton(const char* name, glm::vec2 at) {
        if (GameObject::Find(name) != nullptr) return;
        GameObject* button = GameObject::Create(name, GameObject::Find("Canvas"), true);
        RectTransform* rect = button->GetRectTransform();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = at;
        rect->sizeDelta = {160, 120};
    }

    void AddRewards() {
        EnsureButton(RewardCard::TURRETS_BUTTON, {360, 80});
        EnsureButton(RewardCard::SHOP_BUTTON, {720, 80});
        // 17 cards of one to three copies, as chests give them, and three currencies of 20 icons.
        std::vector<RewardData> rewards;
        for (int id = 1; id <= REWARDS - 3; ++id)
            rewards.emplace_back(id, TurretCardRarity::COMMON, CurrencyType::NONE, 1 + id % 3);
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::GOLD, 500);
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::SOFT, 500);
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::PREMIUM, 20);
        // The grid's views on the screen canvas as the popup's grid has them. They stand alone:
        // the bot closes a reward popup as a player does, and the flights outlive the popup anyway.
        auto view = AssetDatabase::LoadTemplate("templates/popups/RewardCard.json");
        if (!view.Ok()) throw std::runtime_error(view.ErrorText());
        GameObject* grid = GameObject::Create("RewardGrid", GameObject::Find("Canvas"), true);
        grid->GetRectTransform()->sizeDelta = {944, 526};
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->cellSize = {128, 170};
        layout->spacing = {8, 8};
        for (const RewardData& reward : rewards) {
            GameObject* made = Instantiate(view.Value(), grid);
            auto* card = made->GetComponent<RewardCard>();
            card->SetupReward(reward);
            cards.emplace_back(card);
        }
        // The second floating text beside the scene's own.
        for (Component* c : world.FindObjectsOfType(rttr::type::get<FloatingNotificationTextBehaviour>()))
            texts.emplace_back(static_cast<FloatingNotificationTextBehaviour*>(c));
        GameObject* second = GameObject::Create("FloatingText2", GameObject::Find("Canvas"), true);
        second->GetRectTransform()->sizeDelta = {800, 110};
        auto* group = second->AddComponent<CanvasGroup>();
        auto* label = second->AddComponent<Text>();
        auto* floating = second->AddComponent<FloatingNotificationTextBehaviour>();
        floating->CanvasGroupComponent = group;
        floating->TextComponent = label;
        texts.emplace_back(floating);
        world.Step(1.0f / 60.0f);
        // Laid out; from here on only the icons are drawn, as once the popup has closed.
        grid->SetActive(false);
    }

    // Every flight, text and slide starts again once it is over. A flight lasts at most
    // BLAST_SECONDS + MAX_FLIGHT_SECONDS, so the flights are launched on a frame count.
    void KeepBusy() {
        if (flightFrames-- <= 0) {
            flightFrames = FLIGHT_FRAMES;
            for (const Ref<RewardCard>& card : cards)
                if (card) card->DoAnimation();
        }
        for (const Ref<FloatingNotificationTextBehaviour>& text : texts)
            if (text && text->NormalizedLifetime() >= 1.0f) text->ShowText("Not enough gold!", 1.0f);
        if (StagePanelController* panel = StagePanelController::instance;
            panel != nullptr && ++slideFrames >= 40) {
            slideFrames = 0;
            slideUp = !slideUp;
            const int stage = Spawner::instance != nullptr ? Spawner::instance->currentStageIndex + 1 : 1;
            panel->SetStage(slideUp ? stage + 1 : stage);
        }
    }

    World world;
    std::filesystem::path dataDir;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    std::vector<Ref<RewardCard>> cards;
    std::vector<Ref<FloatingNotificationTextBehaviour>> texts;
    static constexpr int FLIGHT_FRAMES =
        static_cast<int>((MoveAnimation::BLAST_SECONDS + MoveAnimation::MAX_FLIGHT_SECONDS) * 60.0f) + 2;
    int flightFrames = 0;
    int slideFrames = 0;
    bool slideUp = false;
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle(false);
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        battle.Frame();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_BattleFrameWithRewardFlights(benchmark::State& state) {
    Battle battle(true);
    std::uint64_t allocations = 0, frames = 0;
    std::size_t icons = 0, samples = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        battle.Frame();
        allocations += scope.Count();
        if (++frames % 10 == 0) {
            icons += battle.FlyingIcons();
            ++samples;
        }
    }
    state.counters["allocs_per_frame"] =
        frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["icons_in_flight"] =
        samples == 0 ? 0.0 : static_cast<double>(icons) / static_cast<double>(samples);
}

void BM_RewardFlightsOverBattleFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int FRAMES = 900;
    double without = 0, with = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (int pass = 0; pass < 2; ++pass) {
            Battle battle(pass == 1);
            const Clock::time_point t0 = Clock::now();
            for (int i = 0; i < FRAMES; ++i)
                battle.Frame();
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (pass == 1 ? with : without) += seconds;
            iteration += seconds;
        }
        state.SetIterationTime(iteration);
    }
    const double n = static_cast<double>(state.iterations()) * FRAMES;
    state.counters["without_us_per_frame"] = without / n * 1e6;
    state.counters["with_us_per_frame"] = with / n * 1e6;
    state.counters["with_over_without"] = without > 0 ? with / without : 0;
}

} // namespace

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameWithRewardFlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewardFlightsOverBattleFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
