/*
 * Describes Spawner to the RTTR reflection library, so that code holding just a type and a string
 * can read its fields, call its methods and create an instance. The block runs during static
 * initialisation, before main, and nothing has to call it. Fields and methods go into one chained
 * class description, while the two stage events and the object reference support are registered
 * afterwards through separate platform calls. No game logic runs here. The effect is a table of
 * names bound to member pointers, which later lookups depend on.
 */
#include "game/battle/LevelConfiguration.h"
#include "game/battle/LevelScriptable.h"
#include "game/battle/Spawner.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// The strings are the contract and the member pointers are checked by the compiler: after a member
// is renamed the string can stay, but a changed string breaks lookups by the old name, odd
// spellings such as ENEMPY_HP_STAGE_MULTIPLIER included. An overloaded method would need an
// explicit overload choice, since its plain address is ambiguous. With as_raw_ptr the constructor
// hands back a plain pointer, so whoever creates the object must manage its lifetime. Read-only
// entries, such as instance and currentStage, refuse writes through reflection.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::Spawner;

    registration::class_<Spawner>("Spawner")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("BASE_ENEMY_HP", &Spawner::BASE_ENEMY_HP)
        .property_readonly("ENEMPY_HP_STAGE_MULTIPLIER", &Spawner::ENEMPY_HP_STAGE_MULTIPLIER)
        .property_readonly("instance", &Spawner::instance)
        .property("bossBgSprite", &Spawner::bossBgSprite)
        .property("bossStateSprite", &Spawner::bossStateSprite)
        .property("victoryBGSprite", &Spawner::victoryBGSprite)
        .property("victoryStateSprite", &Spawner::victoryStateSprite)
        .property("defeatBGSprite", &Spawner::defeatBGSprite)
        .property("defeatStateSprite", &Spawner::defeatStateSprite)
        .property("enemiesParent", &Spawner::enemiesParent)
        .property("levels", &Spawner::levels)
        .property("balance", &Spawner::balance)
        .property("currentLevelConfiguration", &Spawner::currentLevelConfiguration)
        .property("currentLevel", &Spawner::currentLevel)
        .property("currentLevelIndex", &Spawner::currentLevelIndex)
        .property_readonly("currentStage", &Spawner::currentStage)
        .property("currentStageIndex", &Spawner::currentStageIndex)
        .property("enemiesAlive", &Spawner::enemiesAlive)
        .property("enemiesSpawnedInWave", &Spawner::enemiesSpawnedInWave)
        .property_readonly("spawningRoutine", &Spawner::spawningRoutine)
        .method("LoadLevel", &Spawner::LoadLevel)
        .method("PrepareStage", &Spawner::PrepareStage)
        .method("StartWave", &Spawner::StartWave)
        .method("SpawnEnemy", &Spawner::SpawnEnemy)
        .method("SetEnemyHeight", &Spawner::SetEnemyHeight)
        .method("EnemyWasDestroyed", &Spawner::EnemyWasDestroyed)
        .method("KillEnemyObject", &Spawner::KillEnemyObject)
        .method("EnemyEscaped", &Spawner::EnemyEscaped)
        .method("GetCurrentLevelIndex", &Spawner::GetCurrentLevelIndex)
        .method("GetCurrentStage", &Spawner::GetCurrentStage)
        .method("GetCurrentLevelConfiguration", &Spawner::GetCurrentLevelConfiguration)
        .method("GetMaxStageInLevel", &Spawner::GetMaxStageInLevel)
        .method("IsBossStage", &Spawner::IsBossStage)
        .method("StageHasActiveReward", &Spawner::StageHasActiveReward)
        .method("CanSpawnWave", &Spawner::CanSpawnWave)
        .method("CreateNewWave", &Spawner::CreateNewWave)
        .method("SetupNewLevel", &Spawner::SetupNewLevel)
        .method("CheckForLevelChange", &Spawner::CheckForLevelChange)
        .method("ResetStage", &Spawner::ResetStage)
        .method("KillAllEnemies", &Spawner::KillAllEnemies)
        .method("ResetStageStats", &Spawner::ResetStageStats)
        .method("SpawnedAllEnemiesInWave", &Spawner::SpawnedAllEnemiesInWave)
        .method("CreateVictoryPopup", &Spawner::CreateVictoryPopup)
        .method("CreateFailurePopup", &Spawner::CreateFailurePopup)
        .method("CreateBossPopup", &Spawner::CreateBossPopup);
    platform::RegisterEvent<Spawner>("onStageFinished", &Spawner::onStageFinished);
    platform::RegisterEvent<Spawner>("onStageLost", &Spawner::onStageLost);
    platform::RegisterObjectReferences<Spawner>();
}
