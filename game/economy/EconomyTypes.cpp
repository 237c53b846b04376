// Reflection of the wallet, the card collection, chests, loot areas and the saved game, so
// content, the saved game and the automation console reach them by name.
#include "game/economy/ChestScriptable.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/DoubleDamageManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/LootArea.h"
#include "game/economy/LootAreaScriptable.h"
#include "game/economy/LootAreasManager.h"
#include "game/economy/RewardData.h"
#include "game/economy/SaveGameManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Runs before main. RewardData and LootArea are created as plain values (as_object), because they
// are records held inside others; assets and components are created as raw pointers, which RTTR
// does not delete. The strings are the lookup names for properties, methods and enum values: a
// renamed C++ member must keep its old string, or data and commands using it no longer find it.
// allCards and selectedCards are read-only, so selection changes go through methods such as
// AddTurretAsSelected and ChangeSelectedTower. A new field or enum value stays unreachable by name
// until it is added here.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;
    using platform::RegisterAssetReferences;
    using platform::RegisterObjectReferences;

    RegisterAssetReferences<ChestScriptable>();
    RegisterAssetReferences<LootAreaScriptable>();
    // The shop's special offers are data assets of their own; a chest only points at one.
    RegisterAssetReferences<platform::DataAsset>();
    RegisterObjectReferences<CurrencyManager>();
    RegisterObjectReferences<TurretsCardManager>();
    RegisterObjectReferences<LootAreasManager>();
    RegisterObjectReferences<LoadGameManager>();
    RegisterObjectReferences<SaveGameManager>();
    RegisterObjectReferences<DoubleDamageManager>();

    registration::enumeration<CurrencyType>("CurrencyType")(
        value("PREMIUM", CurrencyType::PREMIUM), value("SOFT", CurrencyType::SOFT),
        value("GOLD", CurrencyType::GOLD), value("NONE", CurrencyType::NONE));
    registration::enumeration<LootAreaType>("LootAreaType")(
        value("COMMON", LootAreaType::COMMON), value("UNCOMMON", LootAreaType::UNCOMMON),
        value("RARE", LootAreaType::RARE), value("EPIC", LootAreaType::EPIC),
        value("LEGENDARY", LootAreaType::LEGENDARY),
        value("TURRET_BUILDER_UTILITY", LootAreaType::TURRET_BUILDER_UTILITY),
        value("MERGE_SLOT_UTILITY", LootAreaType::MERGE_SLOT_UTILITY),
        value("RANDOM_1", LootAreaType::RANDOM_1), value("RANDOM_2", LootAreaType::RANDOM_2),
        value("RANDOM_3", LootAreaType::RANDOM_3), value("RANDOM_4", LootAreaType::RANDOM_4),
        value("RANDOM_5", LootAreaType::RANDOM_5), value("FIREBOLT", LootAreaType::FIREBOLT));

    registration::class_<RewardData>("RewardData")
        .constructor<>()(policy::ctor::as_object)
        .property("cardId", &RewardData::cardId)
        .property("currencyType", &RewardData::currencyType)
        .property("cardRarity", &RewardData::cardRarity)
        .property("amount", &RewardData::amount)
        .method("GetCardId", &RewardData::GetCardId)
        .method("GetCardRarity", &RewardData::GetCardRarity)
        .method("GetCurrencyType", &RewardData::GetCurrencyType)
        .method("GetAmount", &RewardData::GetAmount);

    registration::class_<LootArea>("LootArea")
        .constructor<>()(policy::ctor::as_object)
        .property("_cardsCount", &LootArea::_cardsCount)
        .property("_type", &LootArea::_type)
        .method("GetCardCount", &LootArea::GetCardCount)
        .method("GetLootAreaType", &LootArea::GetLootAreaType);

    registration::class_<LootAreaScriptable>("LootAreaScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("lootAreaName", &LootAreaScriptable::lootAreaName)
        .property("cardsInLootArea", &LootAreaScriptable::cardsInLootArea)
        .property("hasRandomizedPool", &LootAreaScriptable::hasRandomizedPool)
        .property("common", &LootAreaScriptable::common)
        .property("uncommon", &LootAreaScriptable::uncommon)
        .property("rare", &LootAreaScriptable::rare)
        .property("epic", &LootAreaScriptable::epic)
        .property("legendary", &LootAreaScriptable::legendary)
        .method("PickCardFromArea", &LootAreaScriptable::PickCardFromArea)
        .method("PickRandomizedCard", &LootAreaScriptable::PickRandomizedCard)
        .method("PickCardFromPool", &LootAreaScriptable::PickCardFromPool);

    registration::class_<LootAreasManager>("LootAreasManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("common", &LootAreasManager::common)
        .property("uncommon", &LootAreasManager::uncommon)
        .property("rare", &LootAreasManager::rare)
        .property("epic", &LootAreasManager::epic)
        .property("legendary", &LootAreasManager::legendary)
        .property("turretBuilderUtility", &LootAreasManager::turretBuilderUtility)
        .property("mergeSlotUtility", &LootAreasManager::mergeSlotUtility)
        .property("random1", &LootAreasManager::random1)
        .property("random2", &LootAreasManager::random2)
        .property("random3", &LootAreasManager::random3)
        .property("random4", &LootAreasManager::random4)
        .property("random5", &LootAreasManager::random5)
        .property("firebolt", &LootAreasManager::firebolt)
        .method("GetTurretCardFromType", &LootAreasManager::GetTurretCardFromType);

    registration::class_<ChestScriptable>("ChestScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("chestId", &ChestScriptable::chestId)
        .property("chestName", &ChestScriptable::chestName)
        .property("chestImage", &ChestScriptable::chestImage)
        .property("chestNameBackground", &ChestScriptable::chestNameBackground)
        .property("chestCardBg", &ChestScriptable::chestCardBg)
        .property("isShopChest", &ChestScriptable::isShopChest)
        .property("currencyType", &ChestScriptable::currencyType)
        .property("cost", &ChestScriptable::cost)
        .property("isSpecialOfferChest", &ChestScriptable::isSpecialOfferChest)
        .property("specialOffer", &ChestScriptable::specialOffer)
        .property("isBigItem", &ChestScriptable::isBigItem)
        .property("obtainViaAd", &ChestScriptable::obtainViaAd)
        .property("adCooldown", &ChestScriptable::adCooldown)
        .property("containsSoftCurrency", &ChestScriptable::containsSoftCurrency)
        .property("containsPremiumCurrency", &ChestScriptable::containsPremiumCurrency)
        .property("chanceToGetSoftCurrency", &ChestScriptable::chanceToGetSoftCurrency)
        .property("softMin", &ChestScriptable::softMin)
        .property("softMax", &ChestScriptable::softMax)
        .property("chanceToGetPremiumCurrency", &ChestScriptable::chanceToGetPremiumCurrency)
        .property("premiumMin", &ChestScriptable::premiumMin)
        .property("premiumMax", &ChestScriptable::premiumMax)
        .property("guaranteedUncommonCards", &ChestScriptable::guaranteedUncommonCards)
        .property("guaranteedRareCards", &ChestScriptable::guaranteedRareCards)
        .property("guaranteedEpicCards", &ChestScriptable::guaranteedEpicCards)
        .property("guaranteedLegendaryCards", &ChestScriptable::guaranteedLegendaryCards)
        .property("numberOfTotalCards", &ChestScriptable::numberOfTotalCards)
        .property("lootAreas", &ChestScriptable::lootAreas)
        .method("CreateRewards", &ChestScriptable::CreateRewards)
        .method("GetCadsWithNoRarity", &ChestScriptable::GetCadsWithNoRarity);

    registration::class_<CurrencyManager>("CurrencyManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("premiumCurrency", &CurrencyManager::premiumCurrency)
        .property("softCurrecy", &CurrencyManager::softCurrecy)
        .property("gold", &CurrencyManager::gold)
        .property("gameGoldAmountText", &CurrencyManager::gameGoldAmountText)
        .method("GetPremiumCurrency", &CurrencyManager::GetPremiumCurrency)
        .method("GetSoftCurrency", &CurrencyManager::GetSoftCurrency)
        .method("GetGold", &CurrencyManager::GetGold)
        .method("GetCardCurrency", &CurrencyManager::GetCardCurrency)
        .method("HasPremiumCurrency", &CurrencyManager::HasPremiumCurrency)
        .method("HasSoftCurrency", &CurrencyManager::HasSoftCurrency)
        .method("HasGold", &CurrencyManager::HasGold)
        .method("HasEnoughCurrency", &CurrencyManager::HasEnoughCurrency)
        .method("GetCurrencyName", &CurrencyManager::GetCurrencyName)
        .method("ModifyPremiumCurrency", &CurrencyManager::ModifyPremiumCurrency)
        .method("ModifySoftCurrency", &CurrencyManager::ModifySoftCurrency)
        .method("ModifyGold", &CurrencyManager::ModifyGold)
        .method("ModifyCurrency", &CurrencyManager::ModifyCurrency)
        .method("AddCurrency", select_overload<void(CurrencyType, int)>(&CurrencyManager::AddCurrency))
        .method("AddCurrency", select_overload<void()>(&CurrencyManager::AddCurrency))
        .method("ModifyCardCurrency", &CurrencyManager::ModifyCardCurrency)
        .method("AddedLoadedTurretId", &CurrencyManager::AddedLoadedTurretId)
        .method("CreateRewardsScreen", &CurrencyManager::CreateRewardsScreen)
        .method("UpdateGameGold", &CurrencyManager::UpdateGameGold)
        .method("HasLoaded", &CurrencyManager::HasLoaded);

    registration::class_<TurretsCardManager>("TurretsCardManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("singleTargetTurrets", &TurretsCardManager::singleTargetTurrets)
        .property("splashTurrets", &TurretsCardManager::splashTurrets)
        .property("freezeTurrets", &TurretsCardManager::freezeTurrets)
        .property("damageOverTimeTurrets", &TurretsCardManager::damageOverTimeTurrets)
        .property("utilityCards", &TurretsCardManager::utilityCards)
        .property_readonly("allCards", &TurretsCardManager::allCards)
        .property_readonly("selectedCards", &TurretsCardManager::selectedCards)
        .property("turretCardTemplate", &TurretsCardManager::turretCardTemplate)
        .property("utilityCardsWrapper", &TurretsCardManager::utilityCardsWrapper)
        .property("singleCardsWrapper", &TurretsCardManager::singleCardsWrapper)
        .property("splashCardsWrapper", &TurretsCardManager::splashCardsWrapper)
        .property("freezeCardsWrapper", &TurretsCardManager::freezeCardsWrapper)
        .property("damageOverTimeCardsWrapper", &TurretsCardManager::damageOverTimeCardsWrapper)
        .property("softCurrencyText", &TurretsCardManager::softCurrencyText)
        .property("premiumCurrencyText", &TurretsCardManager::premiumCurrencyText)
        .method("GetTurretCard", &TurretsCardManager::GetTurretCard)
        .method("GetTurretCardById", &TurretsCardManager::GetTurretCardById)
        .method("GetCardsByRarity", &TurretsCardManager::GetCardsByRarity)
        .method("HasSelectedTurretOfType", &TurretsCardManager::HasSelectedTurretOfType)
        .method("IsCardIdSelected", &TurretsCardManager::IsCardIdSelected)
        .method("IsCardOwned", &TurretsCardManager::IsCardOwned)
        .method("AddTurretAsSelected", &TurretsCardManager::AddTurretAsSelected)
        .method("ChangeSelectedTower", &TurretsCardManager::ChangeSelectedTower)
        .method("ApplyNewTowerToAllNodesOfType", &TurretsCardManager::ApplyNewTowerToAllNodesOfType)
        .method("LevelUpCardById", &TurretsCardManager::LevelUpCardById)
        .method("LevelUpCard", &TurretsCardManager::LevelUpCard)
        .method("LoadSavedCardLevels", &TurretsCardManager::LoadSavedCardLevels)
        .method("LoadSelectedTurrets", &TurretsCardManager::LoadSelectedTurrets)
        .method("GetSelectedTurretIdsForSave", &TurretsCardManager::GetSelectedTurretIdsForSave)
        .method("UpdatePremiumCurrency", &TurretsCardManager::UpdatePremiumCurrency)
        .method("UpdateSoftCurrency", &TurretsCardManager::UpdateSoftCurrency)
        .method("CreateCards", &TurretsCardManager::CreateCards);

    registration::class_<LoadGameManager>("LoadGameManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .method("GetSavedTime", &LoadGameManager::GetSavedTime)
        .method("GetSavedPremiumCurrency", &LoadGameManager::GetSavedPremiumCurrency)
        .method("GetSavedSoftCurrency", &LoadGameManager::GetSavedSoftCurrency)
        .method("GetSavedGoldCurrency", &LoadGameManager::GetSavedGoldCurrency)
        .method("GetSavedCardCount", &LoadGameManager::GetSavedCardCount)
        .method("GetSavedSelectedTurrets", &LoadGameManager::GetSavedSelectedTurrets)
        .method("GetSavedCardLevel", &LoadGameManager::GetSavedCardLevel)
        .method("GetSavedLevel", &LoadGameManager::GetSavedLevel)
        .method("GetSavedStage", &LoadGameManager::GetSavedStage)
        .method("GetSavedBuyTurretCost", &LoadGameManager::GetSavedBuyTurretCost)
        .method("GetSavedBuyTurretMergeLevel", &LoadGameManager::GetSavedBuyTurretMergeLevel)
        .method("GetDoubleDamageRemainingTime", &LoadGameManager::GetDoubleDamageRemainingTime)
        .method("GetDoubleDamageAdRewardProgress", &LoadGameManager::GetDoubleDamageAdRewardProgress)
        .method("GetDoubleGoldRemainingTime", &LoadGameManager::GetDoubleGoldRemainingTime)
        .method("GetDoubleGoldAdRewardProgress", &LoadGameManager::GetDoubleGoldAdRewardProgress)
        .method("GetSavedNodeLockState", &LoadGameManager::GetSavedNodeLockState)
        .method("GetSavedTurretId", &LoadGameManager::GetSavedTurretId)
        .method("GetSavedTurretMergeLevel", &LoadGameManager::GetSavedTurretMergeLevel)
        .method("GetShopItemAdCooldown", &LoadGameManager::GetShopItemAdCooldown)
        .method("GetSavedTutorialStep", &LoadGameManager::GetSavedTutorialStep)
        .method("GetElapsedSecondsSinceSave", &LoadGameManager::GetElapsedSecondsSinceSave);

    registration::class_<SaveGameManager>("SaveGameManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .method("SaveAllData", &SaveGameManager::SaveAllData)
        .method("CanSave", &SaveGameManager::CanSave)
        .method("SaveTurrets", &SaveGameManager::SaveTurrets);

    registration::class_<DoubleDamageManager>("DoubleDamageManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("timeRemaining", &DoubleDamageManager::timeRemaining)
        .property("adRewardProgress", &DoubleDamageManager::adRewardProgress)
        .method("IsActive", &DoubleDamageManager::IsActive)
        .method("GetRemainingTimeAsString", &DoubleDamageManager::GetRemainingTimeAsString)
        .method("GetAdRewardProgress", &DoubleDamageManager::GetAdRewardProgress);
}
