/*
 * Drives the battle as a loop of stages. Start restores the saved position and loads the level;
 * the loaded event leads to PrepareStage, which starts StartWave after a delay or hands over to
 * the tutorial, and the SpawnStage routine then creates enemies one by one. Kills come in through
 * EnemyWasDestroyed and may win the stage and move on; escapes come in through EnemyEscaped, step
 * back a stage and reset it. The static counters enemiesAlive and enemiesSpawnedInWave decide the
 * win, so code that adds or removes enemies must keep them right.
 */
#include "game/battle/Spawner.h"

#include "game/battle/EnemyController.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyStats.h"
#include "game/battle/LevelManager.h"
#include "game/battle/StagePanelController.h"
#include "game/boosts/DoubleGoldManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GraphEventRelay.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"

#include <climits>
#include <cmath>

namespace game {

using platform::Log;

// Health grows by 23 percent per stage id: id 0 gives 40, id 1 about 49.2 and id 2 about 60.5.
double Spawner::StageHealth(int stageId) {
    return BASE_ENEMY_HP *
           std::pow(static_cast<double>(ENEMPY_HP_STAGE_MULTIPLIER), static_cast<double>(stageId));
}

void Spawner::Awake() {
    if (!platform::ClaimSceneSingleton(instance, this)) return;
    // The counters are static and outlive a scene, so they start again here, after the claim: a
    // spawner that loses it leaves the running one's counts alone.
    enemiesAlive = 0;
    enemiesSpawnedInWave = 0;
}

void Spawner::OnDestroy() {
    // The subscribed handler captures this spawner, so it must go before the spawner does. Token 0
    // means Start never subscribed.
    if (LevelManager::instance != nullptr && levelLoadedToken != 0)
        LevelManager::instance->onLevelLoaded.Unsubscribe(levelLoadedToken);
    platform::ReleaseSceneSingleton(instance, this);
}

void Spawner::Start() {
    if (levels.empty()) {
        Log::Error("the spawner on {0} has no levels", GetGameObject()->Path());
        return;
    }
    currentLevelIndex = LoadGameManager::GetSavedLevel();
    currentStageIndex = LoadGameManager::GetSavedStage();
    if (currentLevelIndex < 0) currentLevelIndex = 0;
    if (currentStageIndex < 0) currentStageIndex = 0;
    const int lastLevel = static_cast<int>(levels.size()) - 1;
    if (currentLevelIndex > lastLevel) {
        // A finished game saves the level index one past the end: resume on the last stage.
        currentLevelIndex = lastLevel;
        // Past any real stage count, so the clamp below lands on the last stage: with 3 levels and
        // a saved index of 3, level index 2 resumes at stage index 74 if it has 75 stages.
        currentStageIndex = INT_MAX;
    }
    currentLevel = levels[static_cast<std::size_t>(currentLevelIndex)];
    // A stage index past the end of the last level is the same finished game.
    if (currentLevelIndex == lastLevel && currentStageIndex > StageCount() - 1)
        currentStageIndex = std::max(0, StageCount() - 1);
    // Subscribed before LoadLevel, or the event that prepares the first stage could be missed.
    if (LevelManager::instance != nullptr)
        levelLoadedToken = LevelManager::instance->onLevelLoaded.Subscribe(
            this, [this](LevelConfiguration* config) { PrepareStage(config); });
    LoadLevel();
}

void Spawner::LoadLevel() {
    if (LevelManager::instance != nullptr && currentLevel != nullptr)
        LevelManager::instance->LoadLevel(currentLevel);
}

int Spawner::StageCount() const {
    return currentLevel != nullptr ? currentLevel->GetAllLevelStagesCount() : 0;
}
int Spawner::GetMaxStageInLevel() const {
    return StageCount();
}

// A null configuration means the map already in place stays in use. A map whose name differs from
// the current level's is ignored, so a late load cannot start a wave on the wrong map.
void Spawner::PrepareStage(LevelConfiguration* levelConfig) {
    if (levelConfig != nullptr && currentLevel != nullptr &&
        levelConfig->levelName != currentLevel->levelName) {
        Log::Info("{0} | {1}", levelConfig->levelName, currentLevel->levelName);
        Log::Info("LEVELS DOENST MATCH");
        return;
    }
    if (levelConfig != nullptr) currentLevelConfiguration = levelConfig;
    Log::Info("preparing stage {0}", currentStageIndex + 1);
    if (StagePanelController::instance != nullptr)
        StagePanelController::instance->SetStage(currentStageIndex + 1);
    TutorialManager* tutorial = TutorialManager::instance;
    if (tutorial == nullptr || tutorial->TutorialFinished()) {
        Invoke("StartWave", balance ? balance->WaveStartDelay() : WAVE_START_DELAY);
        return;
    }
    // The tutorial starts the wave itself when it ends.
    tutorial->StartTutorial();
}

void Spawner::StartWave() {
    // A delayed start that arrives while a wave still spawns replaces it: never two at once.
    spawningRoutine.Stop();
    spawningRoutine = StartRoutine(SpawnStage());
}

platform::Routine Spawner::SpawnStage() {
    enemiesSpawnedInWave = 0;
    if (currentLevel == nullptr) co_return;
    // A saved index can lie past the end of a level that is not the last: index 5 of 5 stages
    // moves on to stage index 0 of the next level.
    if (currentStageIndex > StageCount() - 1) {
        if (currentLevelIndex < static_cast<int>(levels.size()) - 1) {
            SetupNewLevel();
            co_return;
        }
        // Past the end of the last level: play its last stage rather than nothing at all.
        currentStageIndex = std::max(0, StageCount() - 1);
        if (StageCount() == 0) co_return;
    }
    currentStage = &currentLevel->GetAllLevelStages()[static_cast<std::size_t>(currentStageIndex)];
    if (currentStage->isBoss) {
        CreateBossPopup();
        co_await platform::WaitForSeconds{BOSS_POPUP_SECONDS};
    }
    // A copy, because the routine sleeps between enemies and the current stage can change
    // meanwhile.
    const Stage stage = *currentStage;
    for (int orderId = 0; orderId < stage.enemiesInStage; ++orderId) {
        SpawnEnemy(stage, orderId);
        // Counted before the wait, so a kill during the wait after the last spawn can already win
        // the stage.
        ++enemiesSpawnedInWave;
        co_await platform::WaitForSeconds{balance ? balance->SpawnInterval() : SPAWN_INTERVAL};
    }
}

void Spawner::SpawnEnemy(const Stage& stage, int orderId) {
    LevelConfiguration* config = currentLevelConfiguration.Get();
    if (config == nullptr || config->waypoints.empty()) return;
    platform::Transform* spawnPoint = config->waypoints.front().Get();
    if (spawnPoint == nullptr) return;
    platform::GameObject* enemy = platform::Instantiate(stage.enemyTemplate, spawnPoint->GetPosition(),
                                                        glm::quat(1, 0, 0, 0), enemiesParent.Get());
    if (enemy == nullptr) return;
    if (auto* stats = enemy->GetComponent<EnemyStats>()) stats->SetHealth(EnemyHealth(stage.stageId));
    if (auto* controller = enemy->GetComponent<EnemyController>()) {
        controller->SetOrderId(orderId);
        controller->SetGoldReward(stage.enemyGoldReward);
    }
    SetEnemyHeight(enemy);
    ++enemiesAlive;
}

void Spawner::SetEnemyHeight(platform::GameObject* enemy) {
    auto* movement = enemy->GetComponent<EnemyMovement>();
    glm::vec3 p = enemy->GetTransform()->GetPosition();
    // Replaces the waypoint's own height: flyers sit at 1, ground enemies and those without an
    // EnemyMovement at 0.
    p.y = movement != nullptr && movement->IsFlying() ? 1.0f : 0.0f;
    enemy->GetTransform()->SetPosition(p);
}

void Spawner::EnemyWasDestroyed(platform::GameObject* enemy, int enemyWorth) {
    // While double gold is active a worth of 15 pays 30. Payment comes first because the kill
    // below may end the stage and start the next.
    const int paid = DoubleGoldManager::IsActive() ? enemyWorth << 1 : enemyWorth;
    if (CurrencyManager* wallet = CurrencyManager::instance) wallet->ModifyGold(paid);
    KillEnemyObject(enemy);
}

bool Spawner::SpawnedAllEnemiesInWave() const {
    return currentStage != nullptr && enemiesSpawnedInWave == currentStage->enemiesInStage;
}

void Spawner::KillEnemyObject(platform::GameObject* enemy) {
    platform::Destroy(enemy);
    --enemiesAlive;
    // Both tests are needed: if 6 of 10 enemies have spawned and those 6 are dead, none is alive
    // but the stage is not won.
    if (!SpawnedAllEnemiesInWave() || enemiesAlive != 0) return;
    // Runs before CreateNewWave moves the indexes, so listeners get the stage just won; index 4 is
    // reported as stage 5.
    onStageFinished.Invoke(currentLevelIndex, currentStageIndex + 1);
    CreateVictoryPopup();
    LevelScriptable* level = levels[static_cast<std::size_t>(currentLevelIndex)];
    // A reference into the level's own list, so the flag set below stays and a replayed stage does
    // not grant its reward twice.
    Stage& won = level->GetAllLevelStages()[static_cast<std::size_t>(currentStageIndex)];
    if (won.waveReward != nullptr && !won.hasRewarded) {
        won.hasRewarded = true;
        if (CurrencyManager* wallet = CurrencyManager::instance) wallet->CreateRewardsScreen(won.waveReward);
    }
    CreateNewWave();
}

// True while a stage follows the current one in this level: with 5 stages, index 3 passes and
// index 4 does not.
bool Spawner::CanSpawnWave() const {
    int levelCount = static_cast<int>(levels.size());
    int stageCount = StageCount();
    bool exhausted =
        !(currentLevelIndex >= 0 && currentLevelIndex < levelCount && currentStageIndex < stageCount - 1);
    Log::Info("{0} >= {1} || {2} >= {3} == {4}", currentLevelIndex, levelCount, currentStageIndex, stageCount,
              exhausted ? "True" : "False");
    return !exhausted;
}

void Spawner::CreateNewWave() {
    if (CanSpawnWave()) {
        ++currentStageIndex;
        PrepareStage(nullptr);
        return;
    }
    SetupNewLevel();
}

void Spawner::SetupNewLevel() {
    Log::Info("increasing stage index from: {0}", currentStageIndex);
    ++currentStageIndex;
    if (currentStageIndex < StageCount()) return;
    ++currentLevelIndex;
    if (currentLevelIndex < static_cast<int>(levels.size())) {
        // Index and level are set before the check, which may prepare the new stage at once.
        currentStageIndex = 0;
        currentLevel = levels[static_cast<std::size_t>(currentLevelIndex)];
        CheckForLevelChange();
        return;
    }
    spawningRoutine.Stop();
    StayOnLastStage();
}

void Spawner::StayOnLastStage() {
    // The last level is done. The game keeps the player busy on its last stage instead of
    // leaving a battle with no enemies and nothing to do.
    currentLevelIndex = static_cast<int>(levels.size()) - 1;
    currentLevel = levels[static_cast<std::size_t>(currentLevelIndex)];
    currentStageIndex = std::max(0, StageCount() - 1);
    PrepareStage(nullptr);
}

void Spawner::CheckForLevelChange() {
    LevelConfiguration* loaded = currentLevelConfiguration.Get();
    if (currentLevel == nullptr || loaded == nullptr) return;
    if (currentLevel->levelName != loaded->levelName) {
        spawningRoutine.Stop();
        LoadLevel();
        return;
    }
    // The next level plays on the same map: no map loads, so nothing would prepare its first
    // stage; prepare it here.
    PrepareStage(nullptr);
}

void Spawner::EnemyEscaped() {
    // Several enemies at the exit in one frame (or one standing there until the reset removes
    // it) lose the stage once.
    std::uint64_t frame = platform::Time::FrameCount();
    if (frame == lossFrame) return;
    lossFrame = frame;
    CreateFailurePopup();
    onStageLost.Invoke();
    // A loss costs one stage: index 4 falls to 3, while 0 stays. The onStageLost event goes out
    // before this, while the index is still that of the lost stage.
    if (currentStageIndex != 0) --currentStageIndex;
    ResetStage();
}

void Spawner::ResetStage() {
    // Spawning stops first, or the routine could add an enemy after the field is cleared.
    spawningRoutine.Stop();
    KillAllEnemies();
    ResetStageStats();
    PrepareStage(nullptr);
}

void Spawner::KillAllEnemies() {
    // The battle scene makes the spawner's own object the enemies' parent, so its children are
    // exactly the live enemies.
    platform::GameObject* self = GetGameObject();
    // These enemies bypass KillEnemyObject, so they pay no gold and cannot win the stage;
    // ResetStageStats sets the counters right afterwards.
    for (std::size_t i = 0; i < self->ChildCount(); ++i)
        platform::Destroy(self->GetChild(i));
}

void Spawner::ResetStageStats() {
    enemiesAlive = 0;
    enemiesSpawnedInWave = 0;
}

// Stage numbers here are 1-based: 1 to StageCount are valid and read index stage - 1; 0 or a
// larger number is no boss.
bool Spawner::IsBossStage(int stage) const {
    Log::Info("is {0} a boss?", stage);
    if (currentLevel == nullptr || stage < 1 || stage > StageCount()) return false;
    return currentLevel->GetAllLevelStages()[static_cast<std::size_t>(stage - 1)].isBoss;
}

bool Spawner::StageHasActiveReward(int stage) const {
    if (currentLevel == nullptr || stage < 1 || stage > StageCount()) return false;
    const Stage& s = currentLevel->GetAllLevelStages()[static_cast<std::size_t>(stage - 1)];
    // Reads the live list, so it turns false once KillEnemyObject has marked the reward as given.
    return s.waveReward != nullptr && !s.hasRewarded;
}

platform::Popup* Spawner::ShowAfterStagePopup(const std::string& background, const std::string& state,
                                              const std::string& label) {
    platform::PopupService* service = platform::PopupService::instance;
    if (service == nullptr) return nullptr;
    platform::Popup* popup = service->GetPopup("AfterStagePopup");
    if (popup == nullptr) return nullptr;
    popup->SetImage(0, background);
    popup->SetImage(1, state);
    popup->SetLabel(0, label);
    popup->Show();
    return popup;
}

void Spawner::CreateVictoryPopup() {
    Log::Info("creating victory popup");
    ShowAfterStagePopup(victoryBGSprite, victoryStateSprite, "Victory!");
}

void Spawner::CreateFailurePopup() {
    Log::Info("creating failure popup");
    ShowAfterStagePopup(defeatBGSprite, defeatStateSprite, "Defeat");
}

void Spawner::CreateBossPopup() {
    Log::Info("creating boss popup");
    // Without a popup or title just the pulse is lost; SpawnStage waits its fixed time either way.
    platform::Popup* popup = ShowAfterStagePopup(bossBgSprite, bossStateSprite, "Boss Fight!");
    // The warning's title pulses while the popup is up (its graph loops until the popup goes).
    if (popup != nullptr && !popup->labels.empty())
        if (platform::Text* title = popup->labels[0].Get())
            GraphEventRelay::SendWhenShown(*popup, *title->GetGameObject(), "Pulse");
}

} // namespace game
