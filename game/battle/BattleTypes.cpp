// Reflection of the battle's records, data assets and components, so content, the saved game and
// the automation console reach them by name.
#include "game/battle/EnemyController.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyStats.h"
#include "game/battle/LevelConfiguration.h"
#include "game/battle/LevelLoader.h"
#include "game/battle/LevelManager.h"
#include "game/battle/LevelScriptable.h"
#include "game/battle/MapCreator.h"
#include "game/battle/Spawner.h"
#include "game/battle/WaypointsManager.h"
#include "game/board/TurretNode.h"
#include "game/economy/ChestScriptable.h"
#include "game/economy/LoadGameManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;
    using platform::RegisterAssetReferences;
    using platform::RegisterObjectReferences;

    RegisterAssetReferences<ChestScriptable>();
    RegisterAssetReferences<LevelScriptable>();
    RegisterObjectReferences<TurretNode>();
    RegisterObjectReferences<LevelConfiguration>();
    RegisterObjectReferences<LevelManager>();
    RegisterObjectReferences<Spawner>();
    RegisterObjectReferences<EnemyStats>();
    RegisterObjectReferences<EnemyController>();
    RegisterObjectReferences<EnemyMovement>();
    RegisterObjectReferences<MapCreator>();
    RegisterObjectReferences<WaypointsManager>();

    registration::enumeration<TurretNodeType>("TurretNodeType")(
        value("GAMEBOARD", TurretNodeType::GAMEBOARD), value("MERGE_PLANE", TurretNodeType::MERGE_PLANE),
        value("RECYCLE_BIN", TurretNodeType::RECYCLE_BIN));
    registration::enumeration<TurretNodeState>("TurretNodeState")(value("LOCKED", TurretNodeState::LOCKED),
                                                                  value("UNLOCKED", TurretNodeState::UNLOCKED));
    registration::enumeration<EnemyMovementType>("EnemyMovementType")(value("GROUND", EnemyMovementType::GROUND),
                                                                      value("FLYING", EnemyMovementType::FLYING));

    registration::class_<ChestScriptable>("ChestScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("chestName", &ChestScriptable::chestName);

    registration::class_<Stage>("Stage")
        .constructor<>()(policy::ctor::as_object)
        .property("stageId", &Stage::stageId)
        .property("enemyTemplate", &Stage::enemyTemplate)
        .property("enemiesInStage", &Stage::enemiesInStage)
        .property("isBoss", &Stage::isBoss)
        .property("hasRewarded", &Stage::hasRewarded)
        .property("waveReward", &Stage::waveReward)
        .property("enemyGoldReward", &Stage::enemyGoldReward);

    registration::class_<LevelScriptable>("LevelScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("index", &LevelScriptable::index)
        .property("levelName", &LevelScriptable::levelName)
        .property("levelTemplate", &LevelScriptable::levelTemplate)
        .property("initialized", &LevelScriptable::initialized)
        .property("allStages", &LevelScriptable::allStages)
        .property("stages1_5", &LevelScriptable::stages1_5)
        .property("stages6_10", &LevelScriptable::stages6_10)
        .property("stages11_15", &LevelScriptable::stages11_15)
        .property("stages16_20", &LevelScriptable::stages16_20)
        .property("stages21_25", &LevelScriptable::stages21_25)
        .property("stages26_30", &LevelScriptable::stages26_30)
        .property("stages31_35", &LevelScriptable::stages31_35)
        .property("stages36_40", &LevelScriptable::stages36_40)
        .property("stages41_45", &LevelScriptable::stages41_45)
        .property("stages46_50", &LevelScriptable::stages46_50)
        .property("stages51_55", &LevelScriptable::stages51_55)
        .property("stages56_60", &LevelScriptable::stages56_60)
        .property("stages61_65", &LevelScriptable::stages61_65)
        .property("stages66_70", &LevelScriptable::stages66_70)
        .property("stages71_75", &LevelScriptable::stages71_75)
        .method("GetAllLevelStagesCount", &LevelScriptable::GetAllLevelStagesCount);

    registration::class_<TurretNode>("TurretNode")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("turret", &TurretNode::turret)
        .property("nodeType", &TurretNode::nodeType)
        .property("orderId", &TurretNode::orderId)
        .property("lockedObject", &TurretNode::lockedObject)
        .property("nodeState", &TurretNode::nodeState)
        .property("lockedUntilLevel", &TurretNode::lockedUntilLevel)
        .property("lockedUntilStage", &TurretNode::lockedUntilStage)
        .property("buildEffect", &TurretNode::buildEffect)
        .method("IsUnlocked", &TurretNode::IsUnlocked)
        .method("UnlockNode", &TurretNode::UnlockNode)
        .method("InGameBoard", &TurretNode::InGameBoard);

    registration::class_<LevelConfiguration>("LevelConfiguration")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("levelName", &LevelConfiguration::levelName)
        .property("waypoints", &LevelConfiguration::waypoints)
        .property("turretNodes", &LevelConfiguration::turretNodes)
        .property("levelObject", &LevelConfiguration::levelObject);

    registration::class_<LevelManager>("LevelManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("levelTemplates", &LevelManager::levelTemplates)
        .property("currentlyLoadedLevelConfig", &LevelManager::currentlyLoadedLevelConfig)
        .method("LoadLevel", &LevelManager::LoadLevel);

    registration::class_<LevelLoader>("LevelLoader")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("levelButtons", &LevelLoader::levelButtons)
        .method("LoadLevel", &LevelLoader::LoadLevel);

    registration::class_<LoadGameManager>("LoadGameManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .method("GetSavedLevel", &LoadGameManager::GetSavedLevel)
        .method("GetSavedStage", &LoadGameManager::GetSavedStage);

    registration::class_<EnemyStats>("EnemyStats")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("health", &EnemyStats::health)
        .property("maxHealth", &EnemyStats::maxHealth)
        .property("speed", &EnemyStats::speed)
        .property("enemyHPMultiplier", &EnemyStats::enemyHPMultiplier)
        .property("startpeed", &EnemyStats::startpeed)
        .property("healthBar", &EnemyStats::healthBar)
        .property("healthCanvas", &EnemyStats::healthCanvas)
        .property("died", &EnemyStats::died)
        .method("SetHealth", &EnemyStats::SetHealth)
        .method("ModifyHealth", &EnemyStats::ModifyHealth);

    registration::class_<EnemyController>("EnemyController")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("stats", &EnemyController::stats)
        .property("orderId", &EnemyController::orderId)
        .property("goldReward", &EnemyController::goldReward)
        .property("coinObject", &EnemyController::coinObject)
        .property("numberOfCoinsOnDrop", &EnemyController::numberOfCoinsOnDrop)
        .method("TakeDamage", &EnemyController::TakeDamage)
        .method("ApplySlow", &EnemyController::ApplySlow)
        .method("ApplyDot", &EnemyController::ApplyDot)
        .method("Die", &EnemyController::Die)
        .method("GetOrderId", &EnemyController::GetOrderId);

    registration::class_<EnemyMovement>("EnemyMovement")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("target", &EnemyMovement::target)
        .property("waypointIndex", &EnemyMovement::waypointIndex)
        .property("enemyStats", &EnemyMovement::enemyStats)
        .property("turnSpeed", &EnemyMovement::turnSpeed)
        .property("gameCamera", &EnemyMovement::gameCamera)
        .property("currentLevelConfiguration", &EnemyMovement::currentLevelConfiguration)
        .property("movementType", &EnemyMovement::movementType)
        .property("currentSpeed", &EnemyMovement::currentSpeed)
        .method("IsFlying", &EnemyMovement::IsFlying);

    registration::class_<Spawner>("Spawner")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("bossBgSprite", &Spawner::bossBgSprite)
        .property("bossStateSprite", &Spawner::bossStateSprite)
        .property("victoryBGSprite", &Spawner::victoryBGSprite)
        .property("victoryStateSprite", &Spawner::victoryStateSprite)
        .property("defeatBGSprite", &Spawner::defeatBGSprite)
        .property("defeatStateSprite", &Spawner::defeatStateSprite)
        .property("enemiesParent", &Spawner::enemiesParent)
        .property("levels", &Spawner::levels)
        .property("currentLevelConfiguration", &Spawner::currentLevelConfiguration)
        .property("currentLevel", &Spawner::currentLevel)
        .property("currentLevelIndex", &Spawner::currentLevelIndex)
        .property("currentStageIndex", &Spawner::currentStageIndex)
        .property_readonly("enemiesAlive", +[]() { return Spawner::enemiesAlive; })
        .property_readonly("enemiesSpawnedInWave", +[]() { return Spawner::enemiesSpawnedInWave; })
        .method("StartWave", &Spawner::StartWave)
        .method("EnemyEscaped", &Spawner::EnemyEscaped)
        .method("GetCurrentLevelIndex", &Spawner::GetCurrentLevelIndex)
        .method("GetCurrentStage", &Spawner::GetCurrentStage)
        .method("GetMaxStageInLevel", &Spawner::GetMaxStageInLevel)
        .method("IsBossStage", &Spawner::IsBossStage)
        .method("StageHasActiveReward", &Spawner::StageHasActiveReward)
        .method("KillAllEnemies", &Spawner::KillAllEnemies);

    registration::class_<MapCreator>("MapCreator")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("nodeTemplate", &MapCreator::nodeTemplate)
        .property("rows", &MapCreator::rows)
        .property("columns", &MapCreator::columns)
        .property("xOffset", &MapCreator::xOffset)
        .property("yOffset", &MapCreator::yOffset)
        .property("waypointsManager", &MapCreator::waypointsManager)
        .property("enemySpawner", &MapCreator::enemySpawner)
        .method("CreateNodes", &MapCreator::CreateNodes);

    registration::class_<WaypointsManager>("WaypointsManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("mapCreator", &WaypointsManager::mapCreator)
        .property("waypointsCoords", &WaypointsManager::waypointsCoords)
        .property("waypointElements", &WaypointsManager::waypointElements)
        .property("waypointTemplate", &WaypointsManager::waypointTemplate)
        .property("waypointsParent", &WaypointsManager::waypointsParent)
        .property("startWaypointMaterial", &WaypointsManager::startWaypointMaterial)
        .property("defaultWaypointMaterial", &WaypointsManager::defaultWaypointMaterial)
        .property("endWaypointMaterial", &WaypointsManager::endWaypointMaterial)
        .method("createWaypoints", &WaypointsManager::createWaypoints);
}
