// Every field, operation, event and enumeration member the built game names is reachable by that
// exact name through reflection, which is how content, the saved game and the automation console
// find them. The table is written from the game's own description of each class, not read back
// from the registrations, so a name dropped or misspelt in a registration fails here.

#include "support/BattleWorld.h"

#include "game/battle/TurretCard.h"
#include "game/economy/CurrencyManager.h"
#include "platform/automation/AutomationConsole.h"
#include "platform/reflect/EventWatchers.h"
#include "platform/reflect/JsonValue.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>
#include <rttr/type>

using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// One row of the table: a class name and the names that must be found on it. Names are plain text
// on purpose: nothing here refers to the C++ members, so renaming a member does not update the
// table, and the test keeps guarding the spelling that content and saved games use.
struct ClassNames {
    const char* name;
    // Names looked up as properties of the class itself. A constant or static registered as a
    // global property would not be found this way.
    std::vector<const char*> fields; // fields, properties, constants and the static instance
    // Names looked up as methods, without parameter types.
    std::vector<const char*> operations;
    // Looked up as properties too, but their type must also be one the event watchers know. An
    // event listed under fields by mistake would pass without that second check.
    std::vector<const char*> events;
};

// Gives the expected names class by class. When a class gains a member that content, saves or the
// console must reach, add it here as well as to its registration, because a name absent from this
// table is not tested. The table may name fewer members than a class registers: extra
// registrations pass unnoticed. The list is returned by reference and lives until the program
// ends.
const std::vector<ClassNames>& GameClasses() {
    // Built on the first call and reused afterwards. Constants has two rows, one for the turret
    // factors and one for the save keys; rows are checked independently, so a class may be split
    // like this. TurretBlueprint and CameraControl have empty lists, which still requires the
    // class itself to be registered. Unusual spellings such as startpeed, softCurrecy and
    // ENEMPY_HP_STAGE_MULTIPLIER are the reachable names; tidying one here alone makes the test
    // fail.
    static const std::vector<ClassNames> classes = {
        // Levels and stages
        {"Stage",
         {"stageId", "enemyTemplate", "enemiesInStage", "isBoss", "hasRewarded", "waveReward",
          "enemyGoldReward"},
         {},
         {}},
        {"LevelScriptable",
         {"index",       "levelName",   "levelTemplate", "initialized", "allStages",
          "stages1_5",   "stages6_10",  "stages11_15",   "stages16_20", "stages21_25",
          "stages26_30", "stages31_35", "stages36_40",   "stages41_45", "stages46_50",
          "stages51_55", "stages56_60", "stages61_65",   "stages66_70", "stages71_75"},
         {"GetAllLevelStages", "GetAllLevelStagesCount"},
         {}},
        {"LevelConfiguration", {"levelName", "waypoints", "turretNodes", "levelObject"}, {}, {}},
        {"LevelManager",
         {"levelTemplates", "currentlyLoadedLevelConfig", "instance"},
         {"LoadLevel", "LoadConfiguration", "GetCurrentLevelConfig", "LevelHasLoaded"},
         {"onLevelLoaded", "onStartedLoadingLevel"}},
        {"LevelLoader", {"levelButtons"}, {"LoadLevel"}, {}},
        // Stage spawner and battle flow
        {"Spawner",
         {"BASE_ENEMY_HP", "ENEMPY_HP_STAGE_MULTIPLIER", "bossBgSprite", "bossStateSprite", "victoryBGSprite",
          "victoryStateSprite", "defeatBGSprite", "defeatStateSprite", "enemiesParent", "levels",
          "currentLevelConfiguration", "currentLevel", "currentLevelIndex", "currentStage",
          "currentStageIndex", "enemiesAlive", "enemiesSpawnedInWave", "spawningRoutine", "instance"},
         {"LoadLevel",
          "PrepareStage",
          "StartWave",
          "SpawnEnemy",
          "SetEnemyHeight",
          "EnemyWasDestroyed",
          "KillEnemyObject",
          "EnemyEscaped",
          "GetCurrentLevelIndex",
          "GetCurrentStage",
          "GetCurrentLevelConfiguration",
          "GetMaxStageInLevel",
          "IsBossStage",
          "StageHasActiveReward",
          "CanSpawnWave",
          "CreateNewWave",
          "SetupNewLevel",
          "CheckForLevelChange",
          "ResetStage",
          "KillAllEnemies",
          "ResetStageStats",
          "SpawnedAllEnemiesInWave",
          "CreateVictoryPopup",
          "CreateFailurePopup",
          "CreateBossPopup"},
         {"onStageFinished", "onStageLost"}},
        // Enemies and their path
        {"EnemyStats",
         {"health", "maxHealth", "speed", "enemyHPMultiplier", "startpeed", "healthBar", "healthCanvas",
          "died"},
         {"SetHealth", "GetHealth", "GetMaxHealth", "SetSpeed", "GetSpeed", "GetStartSpeed", "ModifyHealth"},
         {}},
        {"EnemyController",
         {"stats", "orderId", "goldReward", "slowStatus", "dotStatus", "coinObject", "numberOfCoinsOnDrop"},
         {"TakeDamage", "ApplySlow", "ApplyDot", "Die", "GetOrderId", "SetOrderId", "SetGoldReward"},
         {}},
        {"EnemyMovement",
         {"target", "waypointIndex", "enemyStats", "turnSpeed", "gameCamera", "currentLevelConfiguration",
          "movementType", "currentSpeed"},
         {"IsFlying"},
         {}},
        {"MapCreator",
         {"nodeTemplate", "rows", "columns", "xOffset", "yOffset", "waypointsManager", "enemySpawner",
          "nodes", "instance"},
         {"CreateNodes"},
         {}},
        {"WaypointsManager",
         {"mapCreator", "waypointsCoords", "waypointElements", "waypointTemplate", "waypointsParent",
          "startWaypointMaterial", "defaultWaypointMaterial", "endWaypointMaterial", "instance"},
         {"createWaypoints", "clearPathAtIndex", "createWaypointElement", "getWaypointMaterial"},
         {}},
        // Turret card record and stat formulas
        {"TurretCard",
         {"DefId",
          "turretName",
          "cardDescription",
          "type",
          "rarity",
          "utilityAbility",
          "cardLevel",
          "cardATK",
          "cardRateOfFire",
          "cardRange",
          "hasSplash",
          "splashAreaRadius",
          "cardCriticalChance",
          "cardCriticalDamageMultiplier",
          "doesDamageOverTime",
          "cardDot",
          "cardDotDuration",
          "cardDotTickRate",
          "doesSlow",
          "cardSlowStrenght",
          "cardSlowDuration",
          "cardUpgradeATKGain",
          "cardUpgradeDOTGain",
          "mergeLevelMultiplier",
          "neededSoftCurrencyToUpgrade",
          "softCurrencyUpgradeIncreasePerLevel",
          "turretModel",
          "cardBackround",
          "cardNameBackground",
          "turretImage"},
         {"GetId", "GetName", "GetTurretModel", "GetCardDamage", "GetCardSpeed", "GetCardRange",
          "LoadCardLevel", "LevelUpCard", "GetLevelDamage", "GetLevelDoTDamage", "GetMergeLevelDamage",
          "GetMergeLevelDoTDamage", "GetUpgradeDamageDifference", "GetLevelUpCardAmount",
          "GetNeededSoftCurrencyToUpgrade"},
         {}},
        {"TurretBlueprint", {}, {}, {}},
        // Turrets and bullets
        {"Constants", {"TURRET_RANGE_CONSTANT", "TURRET_FIRE_RATE_CONSTANT"}, {}, {}},
        {"Turret",
         {"turretCard",  "turretsNode",  "target",
          "targetEnemy", "collidedNode", "collidedTurret",
          "mergeLevel",  "range",        "damage",
          "dotDamage",   "speed",        "nodeRange",
          "fireRate",    "fireCooldown", "bulletTemplate",
          "useLaser",    "enemyTag",     "partToRotate",
          "turnSpeed",   "firePoints",   "currentFirePointIndex",
          "levelText",   "canShoot",     "turretRange"},
         {"SetCard", "UpdateTurretStats", "MergeUpgrade", "SetMergeLevel", "SetNode", "RemoveNode",
          "OnCardLevelUp", "RemoveDelegateListeners", "GetMergeLevel", "GetTurretCost", "GetTurretSellCost",
          "ResetFireCooldown", "UpdateTarget", "LockOnTarget", "Shoot", "GetNextFirePoint",
          "MergeTurretsIfAble", "MoveTurretIfAble"},
         {}},
        {"Bullet",
         {"target", "speed", "damage", "impactEffect", "explosionRadius", "applySlow", "slowStrenght",
          "slowDuration", "applyDoT", "dotDamage", "dotDuration", "dotTickRate"},
         {"ApplyTurretBlueprint", "ApplyDoTDebuff", "ApplySlowDebuff", "Seek", "HitTarget", "Explode",
          "Damage"},
         {}},
        {"TurretRange",
         {"lineRenderer", "radius", "numSegments", "color", "nodeRange"},
         {"ShowRange", "HideRange", "SetRange", "DoRenderer"},
         {}},
        // Stage progress panel
        {"StagePanelController",
         {"stageIcons", "ToHide", "FromShow", "stageIconAnchors", "stageIconTemplate", "bossSprite",
          "rewardSprite", "currentSprite", "defaultSprite", "maxStageCount", "previousStage", "instance"},
         {"OnLevelLoaded", "ResetStageIcons", "SetStage", "SetupStageNumbers", "SetLowerStages",
          "SetUpperStages", "IncreaseStage", "DecreaseStage", "CreateNewIconAndMoveTo", "DestroyStageIcon"},
         {}},
        {"StageIcon",
         {"iconHolder", "currentIcon", "bossIcon", "stageText", "stageBottomText", "rewardIcon",
          "isBossIcon"},
         {"SetupIcon", "SetAsCurrent", "SetAsDefault", "ShowCurrentIcon", "HideCurrentIcon",
          "ChangeCurrentIconAlpha"},
         {}},
        // Camera and visual effects
        {"DetectTouchMovement",
         {"pinchTurnRatio", "minTurnAngle", "pinchRatio", "minPinchDistance", "panRatio", "minPanDistance",
          "turnAngleDelta", "turnAngle", "pinchDistanceDelta", "pinchDistance"},
         {"Calculate", "Angle"},
         {}},
        {"CameraControl", {}, {}, {}},
        {"FloatingNotificationTextBehaviour",
         {"CanvasGroupComponent", "dieAt", "startAt", "TextComponent", "NormalizedLifetime"},
         {"ShowText", "ResetAnimation"},
         {}},
        {"MoveAnimation",
         {"movingObjects", "finishCallback"},
         {"MoveSprites", "AddOnFinishCallback", "DoBlastMovement", "MoveToFinal", "CreateBlastOffset",
          "GetObjectsCanvasPosition"},
         {}},
        {"AnimationHandler", {}, {"MoveSprites"}, {}},
        {"SpriteSheetAnimation",
         {"SpriteSheetName", "LoadedSpriteSheetName", "spriteSheet", "spriteRenderer"},
         {"LoadSpriteSheet"},
         {}},
        {"FloatingNotificationTextProvider", {"active"}, {"ShowText", "RegisterBehaviour"}, {}},
        // Turret slots
        {"TurretNode",
         {"turret", "nodeType", "orderId", "lockedObject", "nodeState", "lockedUntilLevel",
          "lockedUntilStage", "buildEffect", "mergeplane"},
         {"GetBuildPosition", "BuyTurret", "BuildTurret", "SetTurret", "RemoveTurret", "DestroyTurret",
          "MergeUpgradeTurret", "CreateBuildEffect", "GetNodeTurret", "InGameBoard", "IsUnlocked",
          "UnlockNode", "SetOrderId", "GetOrderId", "OnStageFinished"},
         {}},
        // Merge area and buying
        {"MergePlane",
         {"buyCost", "mergeLevel", "costText", "mergeLevelText", "buyTurretButton", "buildEffect",
          "mergeNodes", "inMapNodes", "singleTargetTurretsInPlay", "splashTurretsInPlay",
          "freezeTurretsInPlay", "poisonTurretsInPlay", "instance"},
         {"CreateRandomTurret",      "CreateTurretAtNextPosition",
          "UpdateBuyTurretText",     "UpdateBuyButton",
          "UpgradeMergeLevel",       "UpgradeMergeLevelOfTurrets",
          "UnlockNextSlotInOrder",   "AddTurretToList",
          "RemoveTurretFromList",    "GetTurretsOfType",
          "GetAllTurretsInGame",     "LoadSavedTurrets",
          "LoadSavedTurretsFrom",    "PrepareTurretsForLevelChange",
          "DestroyTurretsInMap",     "LoadTurretsInLevel",
          "RemoveTurretsFromList",   "GetUnlockedMapNode",
          "GetMergePlaneTurretNode", "GetMapTurretNode"},
         {"OnTurretBought"}},
        // Dragging, moving, merging and selling
        {"MoveAndMergeManager",
         {"_turretsCurrentNode", "holdingTurret", "instance"},
         {"SetHoldingTurret", "MoveTurretTo", "ReturnTurret", "SwapTurrets", "RecycleTurret", "AreMergable"},
         {"OnTurretMerge", "OnTurretMove"}},
        // Guided tutorial
        {"TutorialManager",
         {"tutorialClickingHand", "tutorialMergingHand", "textPanel", "textBubble", "textBubbleText",
          "textBubblePositions", "shopButton", "turretsNeededForTutorialStep", "currentState",
          "ContinueAfterTextAction", "instance"},
         {"StartTutorial",
          "TutorialFinished",
          "GetTutorialState",
          "SetupCurrentTutorialState",
          "SetTutorialForState",
          "SetNextTutorialStep",
          "ShowTutorialText",
          "ContinueAfterText",
          "GetBubblePositionAnchor",
          "RunBuyTurretsTutorial",
          "OnTurretBought",
          "StartTurretToMapMovingTutorial",
          "StartMovingTutorial",
          "OnTurretMoved",
          "StartMergePlaneAndMapTurrets",
          "StartMergingMergePlaneTurrets",
          "StartMergingTutorial",
          "OnTurretMerge",
          "HideTutorial",
          "HideTutorialPanel"},
         {}},
        {"TutorialConstants",
         {"WELCOME_TEXT", "BUY_FIRST_TOWER_TEXT", "AFTER_BUYING_TOWER_TEXT", "AFTER_PLACING_FIRST_TURRET",
          "BUY_SECOND_TOWER_TEXT", "MERGE_UPGRADE_INFO_TEXT", "MERGE_UPGRADE_INFO_TEXT2",
          "BUY_TOWERS_FOR_MERGE_PLANE_MERGE", "MERGE_UPGRADE_IN_MERGE_PLANE_TEXT",
          "LAST_MERGE_FROM_MERGE_PLANE_TO_MAP_TEXT"},
         {},
         {}},
        // Currencies
        {"CurrencyManager",
         {"premiumCurrency", "softCurrecy", "gold", "cardCurrencies", "gameGoldAmountText", "instance"},
         {"GetPremiumCurrency",
          "GetSoftCurrency",
          "GetGold",
          "GetCardCurrencies",
          "GetCardCurrency",
          "HasPremiumCurrency",
          "HasSoftCurrency",
          "HasGold",
          "HasEnoughCurrency",
          "GetCurrencyName",
          "ModifyPremiumCurrency",
          "ModifySoftCurrency",
          "ModifyGold",
          "ModifyCurrency",
          "AddCurrency",
          "ModifyCardCurrency",
          "AddedLoadedTurretId",
          "RewardPlayer",
          "CreateRewardsScreen",
          "UpdateGameGold",
          "LoadSavedCurrencies",
          "LoadPremiumCurrency",
          "LoadSoftCurrency",
          "LoadGold",
          "LoadSavedCardsCount"},
         {"OnPremiumChange", "OnSoftChange", "OnGoldChange", "OnCardCurrencyChange", "OnNewCards"}},
        // Card collection
        {"TurretsCardManager",
         {"singleTargetTurrets", "splashTurrets", "freezeTurrets", "damageOverTimeTurrets", "utilityCards",
          "allCards", "selectedCards", "utilityCardsWrapper", "singleCardsWrapper", "splashCardsWrapper",
          "freezeCardsWrapper", "damageOverTimeCardsWrapper", "softCurrencyText", "premiumCurrencyText",
          "instance"},
         {"GetAllCards", "GetTurretsOfType", "GetTurretCard", "GetTurretCardById", "GetCardsByRarity",
          "GetSelectedTurretCards", "HasSelectedTurretOfType", "IsCardIdSelected", "AddTurretAsSelected",
          "ChangeSelectedTower", "ApplyNewTowerToAllNodesOfType", "LevelUpCardById", "LevelUpCard",
          "LoadSavedCardLevels", "LoadSelectedTurrets", "GetSelectedTurretIdsForSave",
          "UpdatePremiumCurrency", "UpdateSoftCurrency", "CreateCards"},
         {"OnCardLevelUp"}},
        // Card screens
        {"TurretCardGUI",
         {"turretCard", "cardBackgroundImage", "cardNameBackgroundImage", "turretImage", "cardNameText",
          "cardLevelText", "progressText", "cardlevelStarImage", "progressBar", "progressBarFill", "newsStar",
          "infoButton", "lockedColor", "greyScaleMaterial", "cardOwning"},
         {"SetTurretCard", "SetupCardGUI", "RefreshCardGUI", "ApplyLockedState", "ApplyUnlockedState",
          "ShowCardInfo", "CreateTurretCardInfoPopup", "CreateUtilityCardInfoPopup", "ShowNewsStar"},
         {}},
        {"TurretInfoPopup",
         {"backgroundImage", "turretName", "turretImage", "grid", "gridCellTemplate", "progressBarForeground",
          "progressBarText", "upgradeIcon", "selectButton", "selectButtonText", "upgradeButton",
          "upgradeButtonText", "hasEnoughCards"},
         {"SetupTurretInfoCard", "CreateGrid", "CreateIntGridCell", "CreateBoolGridCell", "CreateProgressBar",
          "SetupButtons", "SetupSelectButton", "SetupUpgradeButton", "DestroyChildren"},
         {}},
        {"UtilityInfoPopup",
         {"cardName", "cardImage", "descriptionText", "progressBarForeground", "progressBarText",
          "upgradeIcon", "upgradeButton", "upgradeButtonText", "hasEnoughCards"},
         {"SetupUtilityInfoCard", "CreateProgressBar", "SetupButtons", "SetupUpgradeButton"},
         {}},
        // Chests and loot areas
        {"RewardData",
         {"cardId", "currencyType", "cardRarity", "amount"},
         {"GetCardId", "GetCardRarity", "GetCurrencyType", "GetAmount"},
         {}},
        {"LootArea", {"_cardsCount", "_type"}, {"GetCardCount", "GetLootAreaType"}, {}},
        {"LootAreaScriptable",
         {"lootAreaName", "cardsInLootArea", "hasRandomizedPool", "common", "uncommon", "rare", "epic",
          "legendary"},
         {"PickCardFromArea", "PickRandomizedCard", "PickCardFromPool"},
         {}},
        {"LootAreasManager",
         {"common", "uncommon", "rare", "epic", "legendary", "turretBuilderUtility", "mergeSlotUtility",
          "random1", "random2", "random3", "random4", "random5", "firebolt", "instance"},
         {"GetTurretCardFromType"},
         {}},
        {"ChestScriptable",
         {"chestId",
          "chestName",
          "chestImage",
          "chestNameBackground",
          "chestCardBg",
          "isShopChest",
          "currencyType",
          "cost",
          "isSpecialOfferChest",
          "specialOffer",
          "isBigItem",
          "obtainViaAd",
          "adCooldown",
          "containsSoftCurrency",
          "containsPremiumCurrency",
          "chanceToGetSoftCurrency",
          "softMin",
          "softMax",
          "chanceToGetPremiumCurrency",
          "premiumMin",
          "premiumMax",
          "guaranteedUncommonCards",
          "guaranteedRareCards",
          "guaranteedEpicCards",
          "guaranteedLegendaryCards",
          "numberOfTotalCards",
          "lootAreas"},
         {"CreateRewards", "AddCardToRewards", "SortByRarity", "GetCadsWithNoRarity"},
         {}},
        // Saved game
        {"Constants",
         {"SAVE_TIME",
          "SAVE_PREMIUM_CURRENCY",
          "SAVE_SOFT_CURRENCY",
          "SAVE_GOLD_CURRENCY",
          "SAVE_CARD_COUNT",
          "SELECTED_TURRETS",
          "SAVE_CARD_LEVEL",
          "WORLD_LEVEL_COUNT",
          "LEVEL_STAGE_COUNT",
          "BUY_TURRET_COST",
          "BUY_TURRET_MERGE_LEVEL",
          "DOUBLE_DAMAGE_REMAINING_SECS",
          "DOUBLE_DAMAGE_AD_REWARD_PROGRESS",
          "DOUBLE_GOLD_REMAINING_SECS",
          "DOUBLE_GOLD_AD_REWARD_PROGRESS",
          "IS_NODE_LOCKED",
          "IN_GAME_TURRET_ID",
          "IN_GAME_TURRET_MERGE_LEVEL",
          "SHOP_ITEM_AD_COOLDOWN",
          "TUTORIAL_STEP"},
         {},
         {}},
        {"SaveGameManager",
         {"instance"},
         {"SaveAllData",
          "SaveTime",
          "SaveCurrencyManagerState",
          "SaveCurrency",
          "SaveCards",
          "SaveSelectedTurrets",
          "SaveCardLevels",
          "SaveLevel",
          "SaveStage",
          "SaveCreateTurretCost",
          "SaveCreateTurretMergeLevel",
          "SaveDoubleDamageTimer",
          "SaveDoubleDamageAdRewardProgress",
          "SaveDoubleGoldTimer",
          "SaveDoubleGoldAdRewardProgress",
          "SaveTurrets",
          "SaveTurretsFrom",
          "SaveNodeLockedState",
          "SaveTurretFromNode",
          "SaveShopAdItems",
          "SaveShopAdItem",
          "SaveTutorialState"},
         {}},
        {"LoadGameManager",
         {"instance"},
         {"GetSavedTime",
          "GetSavedPremiumCurrency",
          "GetSavedSoftCurrency",
          "GetSavedGoldCurrency",
          "GetSavedCardCount",
          "GetSavedSelectedTurrets",
          "GetSavedCardLevel",
          "GetSavedLevel",
          "GetSavedStage",
          "GetSavedBuyTurretCost",
          "GetSavedBuyTurretMergeLevel",
          "GetDoubleDamageRemainingTime",
          "GetDoubleDamageAdRewardProgress",
          "GetDoubleGoldRemainingTime",
          "GetDoubleGoldAdRewardProgress",
          "GetSavedNodeLockState",
          "GetSavedTurretId",
          "GetSavedTurretMergeLevel",
          "GetShopItemAdCooldown",
          "GetSavedTutorialStep"},
         {}},
        // Reward popup
        {"RewardsPopup",
         {"chestImage", "chestSpriteRenderer", "grid", "rewardCardTemplate", "animatedRewardCard",
          "closeButton", "animateNextButton", "rewardCards", "animatedCards", "currentlyAnimatedCard",
          "chestOpenAnimationPlayed", "spriteSheetName", "loadedSpriteSheetName", "spriteSheet"},
         {"SetupRewardsPopup", "AnimateNext", "StartCollectRewardAnimation", "LoadSpriteSheet"},
         {}},
        {"RewardCard",
         {"backgroundCard", "rewardImage", "rewardNameBackground", "rewardNameText", "amountText",
          "AnimatedCardName", "CardShines", "rewardAmount", "moveToObject", "spriteToMove"},
         {"SetupReward", "SetupRewardTurretCard", "SetupRewardCurrencyCard", "ColorizeShines", "DoAnimation",
          "IsCurrency"},
         {}},
        // Timed boosts
        {"DoubleDamageManager",
         {"timeRemaining", "adRewardProgress", "adRewardMaxProgress", "adRewardPremiumCurrencyReward",
          "timerText", "gameTimerText", "adRewardProgressText", "adRewardBarFill", "adRewardButton",
          "buttonGlow", "instance"},
         {"IsActive", "GetRemainingTimeAsString", "GetAdRewardProgress", "RunChargeDoubleDamageAd",
          "ChargeTime", "DoubleDamageAdFailed", "ClaimAdRewardBonus", "UpdateAdRewardProgress", "UpdateTimer",
          "LightUpButton", "SetupAdRewardProgress", "CalculateTimeRemaining"},
         {}},
        {"DoubleGoldManager",
         {"timeRemaining", "adRewardProgress", "adRewardMaxProgress", "adRewardPremiumCurrencyReward",
          "timerText", "gameTimerText", "adRewardProgressText", "adRewardBarFill", "adRewardButton",
          "buttonGlow", "instance"},
         {"IsActive", "GetRemainingTimeAsString", "GetAdRewardProgress", "RunChargeDoubleGoldAd",
          "ChargeTime", "DoubleGoldAdFailed", "ClaimAdRewardBonus", "UpdateAdRewardProgress", "UpdateTimer",
          "LightUpButton", "SetupAdRewardProgress", "CalculateTimeRemainingAfterStart"},
         {}},
        // Display formatting utilities
        {"MyUtils",
         {},
         {"FormatNumber", "FormatCountdown", "ColorizeStringByRarity", "GetRariryColor",
          "GetCardIconByRarity", "GetCurrencyIcon"},
         {}},
        // Rewarded videos and local notifications
        {"AdManager", {"instance", "ironSourceAdManager"}, {"RunAdWithPlacementId"}, {}},
        {"IronSourceAdsManager",
         {"AppKey", "_videoEventAdapterCache", "_interstitialEventAdapterCache", "IsRewardedVideoAvailable",
          "IsInterstitialReady"},
         {"Initialize", "ShowRewardedVideo", "PrepareInterstitial", "ShowInterstitial", "ShowBanner",
          "Dispose", "HandleRewardedVideoAdOpenedEvent", "HandleRewardedVideoAdClosedEvent"},
         {}},
        {"IronSourceVideoRewardEventAdapter",
         {"_eventsRegistered"},
         {"RegisterEvents", "UnregisterEvents", "Dispose", "HandleRewarded", "HandleShowFailed",
          "HandleOpened", "HandleClosed"},
         {}},
        {"IronSourceInterstitialEventAdapter",
         {"_eventsRegistered"},
         {"RegisterEvents", "UnregisterEvents", "Dispose", "HandleLoadFailed", "HandleShowFailed",
          "HandleClosed"},
         {}},
        {"NotificationsController",
         {"defaultNotificationChannel"},
         {"CreateNotification", "SetupNotifications"},
         {}},
        {"DeviceNotificationsManager",
         {"notifications", "channelId", "channelName", "channelDescription", "_initialized", "_channel"},
         {"Initialize", "AutoSchedule", "ScheduleNotification", "ScheduleNotificationRepeating",
          "SchedulePredefinedNotification"},
         {}},
        {"Notification",
         {"quintavelId", "autoSchedule", "id", "title", "message", "triggerIn", "interval"},
         {},
         {}},
        // Shop
        {"SpecialOfferScriptable", {"chest", "specialOfferBackground", "isBigItem"}, {}, {}},
        {"PremiumCurrencyScriptable",
         {"premiumCurrencyId", "premiumCurrencyName", "premiumCurrencyCardBg", "premiumCurrencyImage",
          "amount", "isBigItem", "obtainViaAd", "adCooldown"},
         {},
         {}},
        {"SoftCurrencyScriptable",
         {"softCurrencyId", "softCurrencyName", "softCurrencyImage", "isBigItem", "currencyTypeCost", "cost",
          "amount"},
         {},
         {}},
        {"ShopScreenManager",
         {"instance",
          "specialOffers",
          "shopChests",
          "shopPremiumCurrencyItems",
          "shopSoftCurrencyItems",
          "specialOfferItems",
          "chestItems",
          "premiumCurrencyItems",
          "softCurrencyItems",
          "specialOffersWrapper",
          "specialOfferBigWrapper",
          "chestsWrapper",
          "chestsBigWrapper",
          "premiumCurrencyWrapper",
          "premiumCurrencyBigWrapper",
          "softCurrencyWrapper",
          "softCurrencyBigWrapper",
          "softCurrencyText",
          "premiumCurrencyText",
          "freeChestBanner"},
         {"CreateSpecialOffers", "CreateChests", "CreatePremiumCurrencyItems", "CreateSoftCurrencyItems",
          "UpdatePremiumCurrency", "UpdateSoftCurrency", "UpdateFreeChestBanner", "ShowFreeChestBanner",
          "HideFreeChestBanner", "OnShopScreenShow", "SaveShopAdItems"},
         {"FreeChestStateChanged"}},
        {"ShopItem",
         {"shopItemName",
          "canObtainViaAd",
          "adCooldown",
          "premiumCurrencyAmountToPurchase",
          "adButtonImage",
          "disabledAdButtonImage",
          "cardBg",
          "specialOfferObject",
          "specialOfferBackground",
          "specialOfferImage",
          "specialOfferNameBackground",
          "buySpecialOfferButton",
          "specialOfferInfoButton",
          "shopItemsSpecialOffer",
          "chestObject",
          "chestImage",
          "chestNameBackground",
          "buyChestButton",
          "buyChestButtonText",
          "chestInfoButton",
          "premiumCurrencyObject",
          "premiumCurrencyImage",
          "premiumCurrencyAmount",
          "premiumCurrencyButton",
          "premiumCurrencyButtonText",
          "softCurrencyObject",
          "softCurrencyAmount",
          "softCurrencyImage",
          "buySoftCurrencyButton",
          "buySoftCurrencyButtonText"},
         {"SetupSpecialOffer", "SetupChest", "SetupObtainChestButton", "SetupChestAdButton", "BuyChestAction",
          "BuyChestActionViaAd", "OpenAdChest", "OpenChest", "AdFailed", "ShowChestInfo",
          "ShowSpecialOfferChestInfo", "SetupPremiumCurrency", "ObtainPremiumCurrencyViaAd",
          "BuyPremiumCurrencyViaAd", "SetupSoftCurrency", "BuySoftCurrency", "RefreshAdButton",
          "CalculateTimeRemainingAfterStart", "SaveAdCooldown"},
         {}},
        {"ChestInfoPopup",
         {"chestName", "chestImage", "constainsGrid", "adButton", "premiumCurrencyButton",
          "premiumCurrencyButtonText", "moneyButton", "isOnCooldown"},
         {"SetupInfoPopup", "AddCardGridCells", "AddCardGridCell", "AddCurrencyCells", "AddCurrencyGridCell",
          "SetupButton", "SetupAdButton", "SetupMoneyButton", "SetupPremiumCurrencyButton", "PlayChestAd",
          "OpenAfterAdChest", "OnAdFail", "PurchaseChest", "DestroyChildren"},
         {}},
    };
    return classes;
}

// An enumeration with the full set of its members. Unlike a class row, this must be complete,
// because the number of registered names is compared as well.
struct EnumerationNames {
    const char* name;
    // Pairs of registered name and the number behind it.
    std::vector<std::pair<const char*, int>> members;
};

// Gives the expected enumerations. A new member needs a row here in the same change, since an
// extra registered name fails the count even when the older ones are still right.
const std::vector<EnumerationNames>& GameEnumerations() {
    // Numbers are written out instead of being taken from the C++ enumerators, so a reordering is
    // noticed. Putting a new card type between SPLASH and DOT, for instance, would move DOT from 2
    // to 3 and break its row, while adding one at the end leaves the existing numbers alone. In
    // each enumeration listed the numbers run from 0 without gaps.
    static const std::vector<EnumerationNames> enumerations = {
        {"EnemyMovementType", {{"GROUND", 0}, {"FLYING", 1}}},
        {"TurretCardType", {{"SINGLE_TARGET", 0}, {"SPLASH", 1}, {"DOT", 2}, {"FREEZE", 3}, {"UTILITY", 4}}},
        {"TurretCardRarity",
         {{"COMMON", 0}, {"UNCOMMON", 1}, {"RARE", 2}, {"EPIC", 3}, {"LEGENDARY", 4}, {"UTILITY", 5}}},
        {"TurretUtilityAbility", {{"NONE", 0}, {"UNLOCK_SLOT", 1}, {"UPGRADE_MERGE", 2}}},
        {"TurretNodeType", {{"GAMEBOARD", 0}, {"MERGE_PLANE", 1}, {"RECYCLE_BIN", 2}}},
        {"TurretNodeState", {{"LOCKED", 0}, {"UNLOCKED", 1}}},
        {"CurrencyType", {{"PREMIUM", 0}, {"SOFT", 1}, {"GOLD", 2}, {"NONE", 3}}},
        {"TutorialState",
         {{"WELCOME_TEXT", 0},
          {"BUY_FIRST_TURRET_TEXT", 1},
          {"BUY_FIRST_TURRET", 2},
          {"AFTER_BUYING_TURRET_TEXT", 3},
          {"MOVE_TURRET_TO_MAP", 4},
          {"AFTER_PLACING_TURRET_ON_MAP", 5},
          {"PRE_BUY_SECOND_TURRET_INFO", 6},
          {"BUY_SECOND_TURRET", 7},
          {"MERGE_UPGRADE_INFO", 8},
          {"MERGE_UPGRADE_INFO2", 9},
          {"MERGE_FIRST_TURRETS", 10},
          {"BUY_MERGE_PLANE_TURRETS_INFO", 11},
          {"BUY_MERGE_PLANE_TURRETS_1", 12},
          {"BUY_MERGE_PLANE_TURRETS_2", 13},
          {"MERGE_UPGRADE_IN_MERGE_PLANE_INFO", 14},
          {"MERGE_MERGE_PLANE_TURRETS", 15},
          {"MERGE_PLANE_TO_MAP_INFO", 16},
          {"MERGE_PLANE_TO_MAP_TURRETS", 17},
          {"TUTORIAL_FINISHED", 18}}},
        {"TutorialBubblePosition", {{"TOP", 0}, {"MIDDLE", 1}, {"BOTTOM", 2}}},
        {"LootAreaType",
         {{"COMMON", 0},
          {"UNCOMMON", 1},
          {"RARE", 2},
          {"EPIC", 3},
          {"LEGENDARY", 4},
          {"TURRET_BUILDER_UTILITY", 5},
          {"MERGE_SLOT_UTILITY", 6},
          {"RANDOM_1", 7},
          {"RANDOM_2", 8},
          {"RANDOM_3", 9},
          {"RANDOM_4", 10},
          {"RANDOM_5", 11},
          {"FIREBOLT", 12}}},
    };
    return enumerations;
}

// Walks the table and asks the reflection library for each name. Registrations run before main, so
// no world, scene or object is needed, and a class whose registration is not linked into the test
// program fails just like one that was never written. What is checked is that names exist; types,
// values and signatures are left to other tests.
TEST(ReflectedNames, EveryNamedFieldOperationAndEventOfTheGameIsRegistered) {
    for (const ClassNames& names : GameClasses()) {
        // The lookup is by registered text, not by C++ type, and yields an invalid type for an
        // unknown name.
        const rttr::type type = rttr::type::get_by_name(names.name);
        // Fatal: without the class, each of its names would be reported as missing too. It also
        // ends the whole test, so classes further down the table are not checked until this one is
        // found.
        ASSERT_TRUE(type.is_valid()) << names.name << " is not registered";
        // Collects the failures of one class, so a registration that lost several names is
        // reported in one message and not one name per run.
        std::vector<std::string> missing;
        for (const char* field : names.fields)
            if (!type.get_property(field).is_valid()) missing.push_back(std::string("field ") + field);
        // The bare name finds a method whatever its parameters are, so one overload is enough to
        // pass and a changed parameter list is not noticed here.
        for (const char* operation : names.operations)
            if (!type.get_method(operation).is_valid())
                missing.push_back(std::string("operation ") + operation);
        // An event has to pass two tests: it is a property, and a watcher exists for its type. A
        // property of the right name whose event type has no watcher could not be watched from the
        // console, so it counts as missing. Validity is tested first, so the type is never asked
        // of a property that was not found.
        for (const char* event : names.events) {
            const rttr::property property = type.get_property(event);
            if (!property.is_valid() || platform::EventWatchers::Find(property.get_type()) == nullptr)
                missing.push_back(std::string("event ") + event);
        }
        // Not fatal, so the remaining classes are still checked. An empty list prints nothing;
        // otherwise the message shows the collected names, such as "operation LoadLevel", next to
        // the class.
        EXPECT_THAT(missing, ::testing::IsEmpty()) << names.name;
    }
}

// Compares in both directions: the count catches a registered member the table does not know, and
// the lookups catch a table member that is not registered. Neither is enough alone. With one name
// replaced by another the count still agrees, and with one name added every lookup still succeeds.
TEST(ReflectedNames, EveryEnumerationMemberHasItsNameAndNumber) {
    for (const EnumerationNames& names : GameEnumerations()) {
        const rttr::type type = rttr::type::get_by_name(names.name);
        // The second condition catches a name registered as something other than an enumeration,
        // on which the calls below would make no sense.
        ASSERT_TRUE(type.is_valid() && type.is_enumeration()) << names.name << " is not registered";
        const rttr::enumeration enumeration = type.get_enumeration();
        // Not fatal: with a wrong count the loop still runs and shows which names are affected.
        // With a thirteenth loot area renamed, for example, the count of 13 holds and the failure
        // comes from the lookup of FIREBOLT.
        EXPECT_EQ(enumeration.get_names().size(), names.members.size()) << names.name;
        for (const auto& [member, number] : names.members) {
            // An unknown name gives an invalid variant instead of an error, so validity is checked
            // on its own before the number is compared.
            const rttr::variant value = enumeration.name_to_value(member);
            EXPECT_TRUE(value.is_valid()) << names.name << "." << member;
            // The name alone is not enough: a value stored or passed as a number would mean
            // another member if the numbers moved.
            EXPECT_EQ(value.to_int(), number) << names.name << "." << member;
        }
    }
}

// The card's and the image's `type` are one member under two names: the old name keeps reading
// content written before the content class key moved away from "type".
TEST(ReflectedNames, TheOldNamesOfCardAndImageTypeReachTheSameMember) {
    // The two names are crossed on purpose. FREEZE is written as cardType and seen in the C++
    // member, then SPLASH is written as type and read back as cardType. If type had its own
    // storage, the last read would still give FREEZE.
    game::TurretCard card;
    // The instance wraps a reference to the local card, so the write changes that object and the
    // next line can look at the member directly. Enumeration values travel as their registered
    // names.
    ASSERT_TRUE(platform::JsonValue::SetField(rttr::instance(card), "cardType", "FREEZE", nullptr).Ok());
    EXPECT_EQ(card.type, game::TurretCardType::FREEZE);
    ASSERT_TRUE(platform::JsonValue::SetField(rttr::instance(card), "type", "SPLASH", nullptr).Ok());
    EXPECT_EQ(platform::JsonValue::GetField(rttr::instance(card), "cardType").Value(), "SPLASH");

    platform::Image image;
    // The image is tested in one direction: written under the new name, read under the old one.
    // FILLED can come back only if both reach the same member.
    ASSERT_TRUE(platform::JsonValue::SetField(rttr::instance(image), "imageType", "FILLED", nullptr).Ok());
    EXPECT_EQ(platform::JsonValue::GetField(rttr::instance(image), "type").Value(), "FILLED");
}

// JSON object keys are text while the map is keyed by int, so ids have to be converted both ways.
// The test covers reading, a full replacement, and refused input that must leave the map as it
// was.
TEST(ReflectedNames, CardCopiesReadAndWriteAsAnObjectKeyedByCardId) {
    game::CurrencyManager wallet;
    // Card 12 has zero copies on purpose: an entry with zero must still be written out, not
    // dropped as empty.
    wallet.cardCurrencies = {{1, 3}, {12, 0}};
    EXPECT_EQ(platform::JsonValue::GetField(rttr::instance(wallet), "cardCurrencies").Value(),
              json::parse(R"({"1":3,"12":0})"));
    // A write replaces the whole map and does not merge into it. Cards 1 and 12 are gone
    // afterwards and card 5 with 2 copies is the sole entry, which is also the starting state for
    // the refused writes below.
    ASSERT_TRUE(platform::JsonValue::SetField(rttr::instance(wallet), "cardCurrencies",
                                              json::parse(R"({"5":2})"), nullptr)
                    .Ok());
    EXPECT_EQ(wallet.cardCurrencies, (std::map<int, int>{{5, 2}}));

    struct Case {
        const char* json;
        const char* error;
    };
    // The rows go from the outside in: the wrong container, a key that is a word, a key that
    // starts like a number, a value of the wrong kind, and a value too large. The row with 7x
    // shows that the whole key must be a number, since a parser that stops at the first letter
    // would accept it as 7. 4294967296 is 2 to the power of 32 and would turn into 0 if cut to 32
    // bits, silently wiping the copies. Key errors quote the key, while value errors add it to the
    // path.
    const Case cases[] = {
        {R"([1,2])", "cardCurrencies: expected an object of card id to copies"},
        {R"({"one":2})", "cardCurrencies: \"one\" is no card id"},
        {R"({"7x":2})", "cardCurrencies: \"7x\" is no card id"},
        {R"({"7":"two"})", "cardCurrencies.7: expected an integer"},
        {R"({"7":4294967296})", "cardCurrencies.7: 4294967296 is out of range for int32"},
    };
    for (const Case& c : cases) {
        auto set = platform::JsonValue::SetField(rttr::instance(wallet), "cardCurrencies",
                                                 json::parse(c.json), nullptr);
        // Fatal, because there is no error text to compare after a write that succeeded.
        ASSERT_FALSE(set.Ok()) << c.json;
        EXPECT_THAT(set.ErrorText(), HasSubstr(c.error)) << c.json;
        // A refused write must have no effect. The map set before the loop is therefore the
        // expected value for each row, and a row that changed it would also spoil the ones after
        // it.
        EXPECT_EQ(wallet.cardCurrencies, (std::map<int, int>{{5, 2}})) << c.json;
    }
}

// The shipped battle through the console: the names resolve on live objects, events count their
// subscribers, and a watched stage win shows up in the log with its level and stage.
class ReflectedNamesInBattle : public game::test::BattleWorld {
protected:
    // Sends the command as text, so it passes through the console's own parsing as a typed command
    // would. An answer without an ok entry counts as a failure. The check is not fatal, since a
    // function that returns a value cannot use ASSERT; the answer is handed back even after a
    // failure, and the message shows both command and reply.
    json Ask(const json& command) {
        json answer = console.Execute(command.dump());
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    // Reads one path of the form Class.member. If the command failed and the answer has no value,
    // the result is null, so a comparison in the caller fails as well.
    json Get(const std::string& path) { return Ask({{"cmd", "get"}, {"path", path}})["value"]; }

    // Bound to the fixture's world, which is a member of the base class and so is built before the
    // console and destroyed after it.
    platform::AutomationConsole console{world};
};

// Plays one stage of the shipped battle and follows it through the console. Constants and live
// objects are read first, then the listeners of the stage event are counted, a watch is added, and
// the enemies are killed until the stage is won. The order matters: the count must be taken before
// the watch, and the watch must be in place before the win.
TEST_F(ReflectedNamesInBattle, AWatchedStageWinIsLoggedAndTheBattleReadsByName) {
    LoadBattle();
    EXPECT_EQ(Get("Constants.SAVE_TIME"), "application_end_time");
    // The value is a float that has passed through JSON, so it is read back as a float and
    // compared with a small tolerance instead of exactly.
    EXPECT_FLOAT_EQ(Get("Spawner.ENEMPY_HP_STAGE_MULTIPLIER").get<float>(), 1.23f);
    EXPECT_TRUE(Get("CurrencyManager.cardCurrencies").is_object());
    // Reading an event gives the number of its subscribers, not a value it carries.
    EXPECT_GE(Get("LevelManager.onLevelLoaded"), 1); // the spawner, at least, listens
    // Remembered instead of written as a fixed number, because how many parts of the game listen
    // to this event is not the concern of this test. The watch below must add exactly one to it.
    const json before = Get("Spawner.onStageFinished");

    StartStageNow(0);
    // The running routine reads as a plain boolean. It is asked right after the start, before any
    // frame is stepped, while the wave is still being spawned.
    EXPECT_EQ(Get("Spawner.spawningRoutine"), true);
    // The stage reads as a JSON object, so a member of it can be picked by name. The expected
    // number comes from the loaded level and not from a literal, which leaves designers free to
    // change the stage without breaking the test.
    EXPECT_EQ(Get("Spawner.currentStage")["enemiesInStage"],
              game::Spawner::instance->currentLevel->GetAllLevelStages()[0].enemiesInStage);
    EXPECT_EQ(Ask({{"cmd", "watch"}, {"path", "Spawner.onStageFinished"}})["subscribers"],
              before.get<int>() + 1);

    // Runs until the stage index leaves 0, for at most 3600 frames, which is one minute at 60
    // frames a second. The limit turns a stage that never ends into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 60 * 60 && game::Spawner::instance->currentStageIndex == 0; ++frame) {
        // Enemies appear over many frames, so those present are hit again before each Step. A hit
        // of one million is meant to kill at once, which keeps any from reaching the end of the
        // path and losing the stage.
        for (game::EnemyController* enemy : Enemies())
            enemy->TakeDamage(1e6f);
        Step();
    }
    // The watcher writes the event's arguments as a JSON array, here 0 for the level and 1 for the
    // stage. If the loop ran out of frames without a win, the line is absent and this check fails,
    // so the limit needs no check of its own.
    EXPECT_TRUE(log.Contains(platform::LogLevel::INFO, "watch Spawner.onStageFinished: [0,1]"));
}

} // namespace
