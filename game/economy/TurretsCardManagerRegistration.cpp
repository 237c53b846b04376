/*
 * Makes TurretsCardManager available to RTTR reflection, so its lists, view references, operations
 * and level-up event can be reached by string name. The block runs during static initialisation,
 * before main, and only describes the class; it creates no manager. The strings are the lookup
 * keys, so a renamed C++ member can keep its old key, while a changed string breaks whatever looks
 * it up. The event goes through a platform helper after the RTTR chain, and object references are
 * registered last.
 */
#include "game/battle/TurretCard.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// The raw-pointer policy replaces RTTR's default of wrapping a created object in a shared_ptr, so
// whoever creates one by reflection has to hand over its ownership. instance, allCards and
// selectedCards are read-only here: writing the selection directly would get round the
// one-card-per-type check in AddTurretAsSelected. The list properties carry no policy, so reading
// one yields a copy of the vector that still points to the same cards; a change takes effect only
// when the whole list is set back.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::TurretsCardManager;

    registration::class_<TurretsCardManager>("TurretsCardManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &TurretsCardManager::instance)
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
        .method("GetAllCards", &TurretsCardManager::GetAllCards)
        .method("GetTurretsOfType", &TurretsCardManager::GetTurretsOfType)
        .method("GetTurretCard", &TurretsCardManager::GetTurretCard)
        .method("GetTurretCardById", &TurretsCardManager::GetTurretCardById)
        .method("GetCardsByRarity", &TurretsCardManager::GetCardsByRarity)
        .method("GetSelectedTurretCards", &TurretsCardManager::GetSelectedTurretCards)
        .method("HasSelectedTurretOfType", &TurretsCardManager::HasSelectedTurretOfType)
        .method("IsCardIdSelected", &TurretsCardManager::IsCardIdSelected)
        .method("IsCardOwned", &TurretsCardManager::IsCardOwned)
        .method("IsMaxLevel", &TurretsCardManager::IsMaxLevel)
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
    platform::RegisterEvent<TurretsCardManager>("OnCardLevelUp", &TurretsCardManager::OnCardLevelUp);
    platform::RegisterObjectReferences<TurretsCardManager>();
}
