/*
 * Describes MergePlane to RTTR so that its settings, slot lists and operations can be reached by
 * name at run time. The fields and methods go through the class registration, while the purchase
 * event and the object references go through the platform's own helpers at the end. A new public
 * member is not reachable by name until it is added here, and GrantGoldIfDefenceless, for one, is
 * left out.
 */
#include "game/battle/LevelConfiguration.h"
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/TurretNode.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// RTTR runs this block during static initialisation, before main, when no MergePlane has been
// claimed yet; it stores the address of the instance pointer, not its value at that time. The
// pointer is read-only here, so reflection can find the singleton but cannot replace it, and Awake
// and OnDestroy stay in charge of it. The type lists are writable, and setting one by name
// bypasses AddTurretToList and RemoveTurretFromList.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::MergePlane;

    registration::class_<MergePlane>("MergePlane")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &MergePlane::instance)
        .property("buyCost", &MergePlane::buyCost)
        .property("mergeLevel", &MergePlane::mergeLevel)
        .property("costText", &MergePlane::costText)
        .property("mergeLevelText", &MergePlane::mergeLevelText)
        .property("buyTurretButton", &MergePlane::buyTurretButton)
        .property("unaffordableSprite", &MergePlane::unaffordableSprite)
        .property("unaffordableCostColor", &MergePlane::unaffordableCostColor)
        .property("buildEffect", &MergePlane::buildEffect)
        .property("mergeNodes", &MergePlane::mergeNodes)
        .property("inMapNodes", &MergePlane::inMapNodes)
        .property("singleTargetTurretsInPlay", &MergePlane::singleTargetTurretsInPlay)
        .property("splashTurretsInPlay", &MergePlane::splashTurretsInPlay)
        .property("freezeTurretsInPlay", &MergePlane::freezeTurretsInPlay)
        .property("poisonTurretsInPlay", &MergePlane::poisonTurretsInPlay)
        .method("CreateRandomTurret", &MergePlane::CreateRandomTurret)
        .method("CreateTurretAtNextPosition", &MergePlane::CreateTurretAtNextPosition)
        .method("UpdateBuyTurretText", &MergePlane::UpdateBuyTurretText)
        .method("UpdateBuyButton", &MergePlane::UpdateBuyButton)
        .method("UpgradeMergeLevel", &MergePlane::UpgradeMergeLevel)
        .method("UpgradeMergeLevelOfTurrets", &MergePlane::UpgradeMergeLevelOfTurrets)
        .method("UnlockNextSlotInOrder", &MergePlane::UnlockNextSlotInOrder)
        .method("AddTurretToList", &MergePlane::AddTurretToList)
        .method("RemoveTurretFromList", &MergePlane::RemoveTurretFromList)
        .method("GetTurretsOfType", &MergePlane::GetTurretsOfType)
        .method("GetAllTurretsInGame", &MergePlane::GetAllTurretsInGame)
        .method("LoadSavedTurrets", &MergePlane::LoadSavedTurrets)
        .method("LoadSavedTurretsFrom", &MergePlane::LoadSavedTurretsFrom)
        .method("PrepareTurretsForLevelChange", &MergePlane::PrepareTurretsForLevelChange)
        .method("DestroyTurretsInMap", &MergePlane::DestroyTurretsInMap)
        .method("LoadTurretsInLevel", &MergePlane::LoadTurretsInLevel)
        .method("RemoveTurretsFromList", &MergePlane::RemoveTurretsFromList)
        .method("GetUnlockedMapNode", &MergePlane::GetUnlockedMapNode)
        .method("GetMergePlaneTurretNode", &MergePlane::GetMergePlaneTurretNode)
        .method("GetMapTurretNode", &MergePlane::GetMapTurretNode);
    platform::RegisterEvent<MergePlane>("OnTurretBought", &MergePlane::OnTurretBought);
    platform::RegisterObjectReferences<MergePlane>();
}
