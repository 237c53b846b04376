// Reflection of the battle's records, data assets and components, so content, the saved game and
// the automation console reach them by name.
#include "game/battle/Bullet.h"
#include "game/battle/EnemyController.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyStats.h"
#include "game/battle/LevelConfiguration.h"
#include "game/battle/LevelLoader.h"
#include "game/battle/LevelManager.h"
#include "game/battle/LevelScriptable.h"
#include "game/battle/MapCreator.h"
#include "game/battle/Spawner.h"
#include "game/battle/Turret.h"
#include "game/battle/TurretCard.h"
#include "game/battle/TurretRange.h"
#include "game/battle/WaypointsManager.h"
#include "game/economy/ChestScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// RTTR runs this block during static initialisation. The strings are the lookup keys, odd
// spellings such as "startpeed" and "slowStrenght" included, so changing one breaks whatever still
// uses the old name. Stage is created as a plain value; the other classes with constructors come
// back as raw pointers that the creator must hand to an owner. The two Spawner counters are
// static, so captureless lambdas read them, turned into function pointers by the unary plus, and
// they can't be set by name. "cardType" and "type" write the same TurretCard field, so if both are
// set, the later one wins.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;
    using platform::RegisterAssetReferences;
    using platform::RegisterObjectReferences;

    RegisterAssetReferences<LevelScriptable>();
    RegisterAssetReferences<TurretCard>();
    RegisterAssetReferences<TurretBlueprint>();
    RegisterObjectReferences<Turret>();
    RegisterObjectReferences<Bullet>();
    RegisterObjectReferences<TurretRange>();
    RegisterObjectReferences<LevelConfiguration>();
    RegisterObjectReferences<LevelManager>();
    RegisterObjectReferences<Spawner>();
    RegisterObjectReferences<EnemyStats>();
    RegisterObjectReferences<EnemyController>();
    RegisterObjectReferences<EnemyMovement>();
    RegisterObjectReferences<MapCreator>();
    RegisterObjectReferences<WaypointsManager>();
    registration::enumeration<EnemyMovementType>("EnemyMovementType")(
        value("GROUND", EnemyMovementType::GROUND), value("FLYING", EnemyMovementType::FLYING));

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
        .property_readonly(
            "enemiesAlive", +[]() { return Spawner::enemiesAlive; })
        .property_readonly(
            "enemiesSpawnedInWave", +[]() { return Spawner::enemiesSpawnedInWave; })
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

    registration::enumeration<TurretCardType>("TurretCardType")(
        value("SINGLE_TARGET", TurretCardType::SINGLE_TARGET), value("SPLASH", TurretCardType::SPLASH),
        value("DOT", TurretCardType::DOT), value("FREEZE", TurretCardType::FREEZE),
        value("UTILITY", TurretCardType::UTILITY));
    registration::enumeration<TurretCardRarity>("TurretCardRarity")(
        value("COMMON", TurretCardRarity::COMMON), value("UNCOMMON", TurretCardRarity::UNCOMMON),
        value("RARE", TurretCardRarity::RARE), value("EPIC", TurretCardRarity::EPIC),
        value("LEGENDARY", TurretCardRarity::LEGENDARY), value("UTILITY", TurretCardRarity::UTILITY));
    registration::enumeration<TurretUtilityAbility>("TurretUtilityAbility")(
        value("NONE", TurretUtilityAbility::NONE), value("UNLOCK_SLOT", TurretUtilityAbility::UNLOCK_SLOT),
        value("UPGRADE_MERGE", TurretUtilityAbility::UPGRADE_MERGE));

    registration::class_<TurretCard>("TurretCard")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("DefId", &TurretCard::DefId)
        .property("turretName", &TurretCard::turretName)
        .property("cardDescription", &TurretCard::cardDescription)
        // "cardType" is the name files from before the "class" key give the card type.
        .property("cardType", &TurretCard::type)
        .property("type", &TurretCard::type)
        .property("rarity", &TurretCard::rarity)
        .property("utilityAbility", &TurretCard::utilityAbility)
        .property("cardLevel", &TurretCard::cardLevel)
        .property("cardATK", &TurretCard::cardATK)
        .property("cardRateOfFire", &TurretCard::cardRateOfFire)
        .property("cardRange", &TurretCard::cardRange)
        .property("hasSplash", &TurretCard::hasSplash)
        .property("splashAreaRadius", &TurretCard::splashAreaRadius)
        .property("cardCriticalChance", &TurretCard::cardCriticalChance)
        .property("cardCriticalDamageMultiplier", &TurretCard::cardCriticalDamageMultiplier)
        .property("doesDamageOverTime", &TurretCard::doesDamageOverTime)
        .property("cardDot", &TurretCard::cardDot)
        .property("cardDotDuration", &TurretCard::cardDotDuration)
        .property("cardDotTickRate", &TurretCard::cardDotTickRate)
        .property("doesSlow", &TurretCard::doesSlow)
        .property("cardSlowStrenght", &TurretCard::cardSlowStrenght)
        .property("cardSlowDuration", &TurretCard::cardSlowDuration)
        .property("cardUpgradeATKGain", &TurretCard::cardUpgradeATKGain)
        .property("cardUpgradeDOTGain", &TurretCard::cardUpgradeDOTGain)
        .property("mergeLevelMultiplier", &TurretCard::mergeLevelMultiplier)
        .property("neededSoftCurrencyToUpgrade", &TurretCard::neededSoftCurrencyToUpgrade)
        .property("softCurrencyUpgradeIncreasePerLevel", &TurretCard::softCurrencyUpgradeIncreasePerLevel)
        .property("turretModel", &TurretCard::turretModel)
        .property("cardBackround", &TurretCard::cardBackround)
        .property("cardNameBackground", &TurretCard::cardNameBackground)
        .property("turretImage", &TurretCard::turretImage)
        .method("GetId", &TurretCard::GetId)
        .method("GetName", &TurretCard::GetName)
        .method("GetCardDamage", &TurretCard::GetCardDamage)
        .method("GetCardSpeed", &TurretCard::GetCardSpeed)
        .method("GetCardRange", &TurretCard::GetCardRange)
        .method("LoadCardLevel", &TurretCard::LoadCardLevel)
        .method("LevelUpCard", &TurretCard::LevelUpCard)
        .method("GetLevelDamage", &TurretCard::GetLevelDamage)
        .method("GetLevelDoTDamage", &TurretCard::GetLevelDoTDamage)
        .method("GetMergeLevelDamage", &TurretCard::GetMergeLevelDamage)
        .method("GetMergeLevelDoTDamage", &TurretCard::GetMergeLevelDoTDamage)
        .method("GetUpgradeDamageDifference", &TurretCard::GetUpgradeDamageDifference)
        .method("GetLevelUpCardAmount", &TurretCard::GetLevelUpCardAmount)
        .method("GetNeededSoftCurrencyToUpgrade", &TurretCard::GetNeededSoftCurrencyToUpgrade);
    registration::class_<TurretBlueprint>("TurretBlueprint").constructor<>()(policy::ctor::as_raw_ptr);

    registration::class_<Turret>("Turret")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("turretCard", &Turret::turretCard)
        .property("turretsNode", &Turret::turretsNode)
        .property("target", &Turret::target)
        .property("targetEnemy", &Turret::targetEnemy)
        .property("collidedNode", &Turret::collidedNode)
        .property("collidedTurret", &Turret::collidedTurret)
        .property("mergeLevel", &Turret::mergeLevel)
        .property("range", &Turret::range)
        .property("damage", &Turret::damage)
        .property("dotDamage", &Turret::dotDamage)
        .property("speed", &Turret::speed)
        .property("nodeRange", &Turret::nodeRange)
        .property("fireRate", &Turret::fireRate)
        .property("fireCooldown", &Turret::fireCooldown)
        .property("bulletTemplate", &Turret::bulletTemplate)
        .property("useLaser", &Turret::useLaser)
        .property("enemyTag", &Turret::enemyTag)
        .property("partToRotate", &Turret::partToRotate)
        .property("turnSpeed", &Turret::turnSpeed)
        .property("firePoints", &Turret::firePoints)
        .property("currentFirePointIndex", &Turret::currentFirePointIndex)
        .property("levelText", &Turret::levelText)
        .property("canShoot", &Turret::canShoot)
        .property("turretRange", &Turret::turretRange)
        .method("SetCard", &Turret::SetCard)
        .method("UpdateTurretStats", &Turret::UpdateTurretStats)
        .method("MergeUpgrade", &Turret::MergeUpgrade)
        .method("SetMergeLevel", &Turret::SetMergeLevel)
        .method("GetMergeLevel", &Turret::GetMergeLevel)
        .method("GetTurretCost", &Turret::GetTurretCost)
        .method("GetTurretSellCost", &Turret::GetTurretSellCost)
        .method("ResetFireCooldown", &Turret::ResetFireCooldown)
        .method("UpdateTarget", &Turret::UpdateTarget)
        .method("Shoot", &Turret::Shoot)
        .method("OnCardLevelUp", &Turret::OnCardLevelUp)
        .method("RemoveDelegateListeners", &Turret::RemoveDelegateListeners);

    registration::class_<Bullet>("Bullet")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("target", &Bullet::target)
        .property("speed", &Bullet::speed)
        .property("damage", &Bullet::damage)
        .property("impactEffect", &Bullet::impactEffect)
        .property("explosionRadius", &Bullet::explosionRadius)
        .property("applySlow", &Bullet::applySlow)
        .property("slowStrenght", &Bullet::slowStrenght)
        .property("slowDuration", &Bullet::slowDuration)
        .property("applyDoT", &Bullet::applyDoT)
        .property("dotDamage", &Bullet::dotDamage)
        .property("dotDuration", &Bullet::dotDuration)
        .property("dotTickRate", &Bullet::dotTickRate)
        .method("ApplyTurretBlueprint", &Bullet::ApplyTurretBlueprint)
        .method("ApplyDoTDebuff", &Bullet::ApplyDoTDebuff)
        .method("ApplySlowDebuff", &Bullet::ApplySlowDebuff)
        .method("HitTarget", &Bullet::HitTarget);

    registration::class_<TurretRange>("TurretRange")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("lineRenderer", &TurretRange::lineRenderer)
        .property("radius", &TurretRange::radius)
        .property("numSegments", &TurretRange::numSegments)
        .property("color", &TurretRange::color)
        .property("nodeRange", &TurretRange::nodeRange)
        .method("ShowRange", &TurretRange::ShowRange)
        .method("HideRange", &TurretRange::HideRange)
        .method("SetRange", &TurretRange::SetRange)
        .method("DoRenderer", &TurretRange::DoRenderer);
}
