#pragma once
// Scene singleton that runs the battle: resumes at the saved level and stage, loads the level's
// map, prepares each stage, spawns its enemies on a timer, decides when a stage is won or lost,
// shows the after-stage popups, grants the wave reward and moves on through stages and levels.

#include "game/battle/BalanceData.h"
#include "game/battle/LevelConfiguration.h"
#include "game/battle/LevelScriptable.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <string>
#include <vector>

namespace platform {
class Popup;
}

namespace game {

class Spawner : public platform::Component {
public:
    Spawner() {}
    static constexpr double BASE_ENEMY_HP = 40.0;
    static constexpr float ENEMPY_HP_STAGE_MULTIPLIER = 1.23f;
    static constexpr float WAVE_START_DELAY = 3.0f;
    static constexpr float BOSS_POPUP_SECONDS = 3.0f;
    static constexpr float SPAWN_INTERVAL = 1.5f;

    static inline Spawner* instance = nullptr;
    static inline int enemiesAlive = 0;
    static inline int enemiesSpawnedInWave = 0;

    platform::Event<int, int> onStageFinished; // 0-based level index, 1-based stage number
    platform::Event<> onStageLost;
    std::string bossBgSprite, bossStateSprite;
    std::string victoryBGSprite, victoryStateSprite;
    std::string defeatBGSprite, defeatStateSprite;
    platform::Ref<platform::GameObject> enemiesParent;
    std::vector<LevelScriptable*> levels;
    // The tunable numbers (content defaults, then the remote configuration); without it the
    // constants above.
    BalanceData* balance = nullptr;
    platform::Ref<LevelConfiguration> currentLevelConfiguration;
    LevelScriptable* currentLevel = nullptr;
    int currentLevelIndex = 0;
    Stage* currentStage = nullptr;
    int currentStageIndex = 0;
    platform::RoutineHandle spawningRoutine;

    void LoadLevel();
    void PrepareStage(LevelConfiguration* levelConfig);
    void StartWave();
    void SpawnEnemy(const Stage& stage, int orderId);
    void SetEnemyHeight(platform::GameObject* enemy);
    void EnemyWasDestroyed(platform::GameObject* enemy, int enemyWorth);
    void KillEnemyObject(platform::GameObject* enemy);
    void EnemyEscaped();
    int GetCurrentLevelIndex() const { return currentLevelIndex; }
    int GetCurrentStage() const { return currentStageIndex; }
    LevelConfiguration* GetCurrentLevelConfiguration() const { return currentLevelConfiguration.Get(); }
    int GetMaxStageInLevel() const;
    bool IsBossStage(int stage) const;
    bool StageHasActiveReward(int stage) const;
    bool CanSpawnWave() const;
    void CreateNewWave();
    void SetupNewLevel();
    void CheckForLevelChange();
    void ResetStage();
    void KillAllEnemies();
    void ResetStageStats();
    bool SpawnedAllEnemiesInWave() const;
    void CreateVictoryPopup();
    void CreateFailurePopup();
    void CreateBossPopup();

    static double StageHealth(int stageId);
    // The health of this spawner's enemies: from the balance data when there is one.
    double EnemyHealth(int stageId) const {
        return balance ? balance->StageHealth(stageId) : StageHealth(stageId);
    }

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine SpawnStage();
    platform::Popup* ShowAfterStagePopup(const std::string& background, const std::string& state,
                                         const std::string& label);
    int StageCount() const;
    // The last stage of the last level, played again once the game is finished.
    void StayOnLastStage();

    platform::EventToken levelLoadedToken = 0;
    std::uint64_t lossFrame = UINT64_MAX; // frame whose escape already lost the stage
};

} // namespace game
