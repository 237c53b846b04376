// The saved game's readers, one per value; all read the store at the moment of the call.
#include "game/economy/LoadGameManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Runs during static initialization, so the class can be looked up by name at run time. The
// strings are the lookup keys: a renamed C++ getter stays reachable for reflective callers as long
// as its string is kept. as_raw_ptr makes the reflected constructor return a plain pointer from
// new instead of RTTR's default shared_ptr, so no smart pointer deletes the object. instance can
// be read but not assigned through reflection. The getters are static and are invoked without an
// object; RTTR does not convert arguments, so cardId must arrive as an int and shopItemId as a
// std::string.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LoadGameManager;

    registration::class_<LoadGameManager>("LoadGameManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &LoadGameManager::instance)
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
    platform::RegisterObjectReferences<LoadGameManager>();
}
