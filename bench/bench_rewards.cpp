// The shipped battle frame with a wave on the path, alone and with what a chest opening adds on
// top of it: the icons of a 20-reward chest flying from the reward grid to the bottom bar's
// buttons (launched again as soon as they land, so they fly in every timed frame), the stage
// panel sliding one place and back, and two floating texts. BM_RewardFlightsOverBattleFrame
// times the same number of frames of both scenes, built alike from one seed, and reports
// with_over_without (the goal is at most 1.10); the two BM_BattleFrame* runs give each frame's
// own time and allocations.

#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/MoveAnimation.h"
#include "game/battle/Spawner.h"
#include "game/battle/StagePanelController.h"
#include "game/economy/RewardData.h"
#include "game/rewards/RewardCard.h"
#include "game/rewards/RewardsPopup.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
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
constexpr int STAGE = 4;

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
        world.Step(1.0f / 60.0f);
        Spawner::instance->CancelInvoke("StartWave");
        Spawner::instance->currentStageIndex = STAGE;
        Spawner::instance->StartWave();
        world.StepSeconds(6.0f); // a few enemies on the path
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
        if (popup != nullptr) KeepBusy();
        world.Step(1.0f / 60.0f);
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
        // 17 cards and three currencies, every one with 20 icons or more to fly.
        std::vector<RewardData> rewards;
        for (int id = 1; id <= REWARDS - 3; ++id)
            rewards.emplace_back(id, TurretCardRarity::COMMON, CurrencyType::NONE, 20);
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::GOLD, 500);
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::SOFT, 500);
        rewards.emplace_back(RewardData::NO_CARD, TurretCardRarity::COMMON, CurrencyType::PREMIUM, 20);
        Popup* window = PopupService::instance->GetPopup("RewardsPopup");
        if (window == nullptr) throw std::runtime_error("no RewardsPopup in the battle's popup service");
        popup = window->GetGameObject()->GetComponent<RewardsPopup>();
        popup->SetupRewardsPopup(rewards, "chest_iron");
        window->GetGameObject()->SetActive(true);
        window->Show();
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
        KeepBusy();
    }

    // Every flight, text and slide starts again as soon as it is over.
    void KeepBusy() {
        if (FlyingIcons() == 0)
            for (const Ref<GameObject>& view : popup->rewardCards)
                if (view) view->GetComponent<RewardCard>()->DoAnimation();
        for (const Ref<FloatingNotificationTextBehaviour>& text : texts)
            if (text && text->NormalizedLifetime() >= 1.0f) text->ShowText("Not enough gold!", 1.0f);
        if (StagePanelController* panel = StagePanelController::instance;
            panel != nullptr && ++slideFrames >= 40) {
            slideFrames = 0;
            slideUp = !slideUp;
            panel->SetStage(slideUp ? STAGE + 1 : STAGE);
        }
    }

    World world;
    std::filesystem::path dataDir;
    RewardsPopup* popup = nullptr;
    std::vector<Ref<FloatingNotificationTextBehaviour>> texts;
    int slideFrames = 0;
    bool slideUp = false;
};

void BM_BattleFrame(benchmark::State& state) {
    Battle battle(false);
    bench::StepFrames(state, battle.GetWorld());
}

void BM_BattleFrameWithRewardFlights(benchmark::State& state) {
    Battle battle(true);
    std::size_t icons = 0, frames = 0;
    for (auto _ : state) {
        battle.Frame();
        icons += battle.FlyingIcons();
        ++frames;
    }
    state.counters["icons_in_flight"] =
        frames == 0 ? 0.0 : static_cast<double>(icons) / static_cast<double>(frames);
}

void BM_RewardFlightsOverBattleFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int FRAMES = 600;
    double without = 0, with = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            Battle battle(pass == 1);
            const Clock::time_point t0 = Clock::now();
            for (int i = 0; i < FRAMES; ++i)
                battle.Frame();
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (pass == 1 ? with : without) += seconds;
        }
        state.SetIterationTime(with + without);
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
