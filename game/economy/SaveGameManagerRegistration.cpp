// The full save and its single-value writers, so a tester can write one key of the saved game.
#include "game/board/TurretNode.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/SaveGameManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Makes the save manager reachable by name through RTTR, whose registration blocks run during
// static initialisation. The as_raw_ptr policy makes a constructed instance come back as a plain
// pointer, and the singleton pointer and routine handle can be read but not replaced.
// SaveAllDataInBackground and ForgivePausedTime are not listed, so reflection cannot call them. A
// single-value writer called from here changes the store without committing it, and the next full
// save clears the store and writes the managers' current values, so a key set by hand lasts only
// until then. Renaming a method means changing its string here and wherever that string is used.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::SaveGameManager;

    registration::class_<SaveGameManager>("SaveGameManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &SaveGameManager::instance)
        .property_readonly("saveRoutine", &SaveGameManager::saveRoutine)
        .method("SaveAllData", &SaveGameManager::SaveAllData)
        .method("CanSave", &SaveGameManager::CanSave)
        .method("SaveTime", &SaveGameManager::SaveTime)
        .method("SaveCurrencyManagerState", &SaveGameManager::SaveCurrencyManagerState)
        .method("SaveCurrency", &SaveGameManager::SaveCurrency)
        .method("SaveCards", &SaveGameManager::SaveCards)
        .method("SaveSelectedTurrets", &SaveGameManager::SaveSelectedTurrets)
        .method("SaveCardLevels", &SaveGameManager::SaveCardLevels)
        .method("SaveLevel", &SaveGameManager::SaveLevel)
        .method("SaveStage", &SaveGameManager::SaveStage)
        .method("SaveCreateTurretCost", &SaveGameManager::SaveCreateTurretCost)
        .method("SaveCreateTurretMergeLevel", &SaveGameManager::SaveCreateTurretMergeLevel)
        .method("SaveDoubleDamageTimer", &SaveGameManager::SaveDoubleDamageTimer)
        .method("SaveDoubleDamageAdRewardProgress", &SaveGameManager::SaveDoubleDamageAdRewardProgress)
        .method("SaveDoubleGoldTimer", &SaveGameManager::SaveDoubleGoldTimer)
        .method("SaveDoubleGoldAdRewardProgress", &SaveGameManager::SaveDoubleGoldAdRewardProgress)
        .method("SaveTurrets", &SaveGameManager::SaveTurrets)
        .method("SaveTurretsFrom", &SaveGameManager::SaveTurretsFrom)
        .method("SaveNodeLockedState", &SaveGameManager::SaveNodeLockedState)
        .method("SaveTurretFromNode", &SaveGameManager::SaveTurretFromNode)
        .method("SaveShopAdItems", &SaveGameManager::SaveShopAdItems)
        .method("SaveShopAdItem", &SaveGameManager::SaveShopAdItem)
        .method("SaveTutorialState", &SaveGameManager::SaveTutorialState);
    platform::RegisterObjectReferences<SaveGameManager>();
}
