// Reflection of the slots, the merge area and the move-and-merge manager.
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/board/TurretNode.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// RTTR runs this block during static initialisation, before main, so it must not rely on other
// global objects being ready. The quoted names are what a lookup at run time matches. The compiler
// checks the member pointers beside them but not the strings, so renaming a C++ member does not
// rename its reflected name, and a mistyped string shows up only as a failed lookup. The
// enumerations follow the same rule: a value is found by its text, such as "MERGE_PLANE". With the
// as_raw_ptr policy a reflected constructor hands back a plain pointer, so whoever creates the
// object this way has to manage its lifetime.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;
    using platform::RegisterAssetReferences;
    using platform::RegisterObjectReferences;

    RegisterObjectReferences<TurretNode>();
    RegisterObjectReferences<MergePlane>();
    RegisterObjectReferences<MoveAndMergeManager>();

    registration::enumeration<TurretNodeType>("TurretNodeType")(
        value("GAMEBOARD", TurretNodeType::GAMEBOARD), value("MERGE_PLANE", TurretNodeType::MERGE_PLANE),
        value("RECYCLE_BIN", TurretNodeType::RECYCLE_BIN));
    registration::enumeration<TurretNodeState>("TurretNodeState")(
        value("LOCKED", TurretNodeState::LOCKED), value("UNLOCKED", TurretNodeState::UNLOCKED));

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
        .property("mergeplane", &TurretNode::mergeplane)
        .method("GetBuildPosition", &TurretNode::GetBuildPosition)
        .method("BuyTurret", &TurretNode::BuyTurret)
        .method("BuildTurret", &TurretNode::BuildTurret)
        .method("SetTurret", &TurretNode::SetTurret)
        .method("RemoveTurret", &TurretNode::RemoveTurret)
        .method("DestroyTurret", &TurretNode::DestroyTurret)
        .method("MergeUpgradeTurret", &TurretNode::MergeUpgradeTurret)
        .method("CreateBuildEffect", &TurretNode::CreateBuildEffect)
        .method("GetNodeTurret", &TurretNode::GetNodeTurret)
        .method("IsUnlocked", &TurretNode::IsUnlocked)
        .method("UnlockNode", &TurretNode::UnlockNode)
        .method("InGameBoard", &TurretNode::InGameBoard)
        .method("GetOrderId", &TurretNode::GetOrderId)
        .method("SetOrderId", &TurretNode::SetOrderId)
        .method("OnStageFinished", &TurretNode::OnStageFinished);

    registration::class_<MergePlane>("MergePlane")
        .constructor<>()(policy::ctor::as_raw_ptr)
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
        .method("GetAllTurretsInGame", &MergePlane::GetAllTurretsInGame)
        .method("LoadSavedTurrets", &MergePlane::LoadSavedTurrets)
        .method("DestroyTurretsInMap", &MergePlane::DestroyTurretsInMap)
        .method("GetUnlockedMapNode", &MergePlane::GetUnlockedMapNode)
        .method("GetMergePlaneTurretNode", &MergePlane::GetMergePlaneTurretNode)
        .method("GetMapTurretNode", &MergePlane::GetMapTurretNode);

    registration::class_<MoveAndMergeManager>("MoveAndMergeManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("_turretsCurrentNode", &MoveAndMergeManager::_turretsCurrentNode)
        .property("holdingTurret", &MoveAndMergeManager::holdingTurret)
        .method("SetHoldingTurret", &MoveAndMergeManager::SetHoldingTurret)
        .method("MoveTurretTo", &MoveAndMergeManager::MoveTurretTo)
        .method("ReturnTurret", &MoveAndMergeManager::ReturnTurret)
        .method("SwapTurrets", &MoveAndMergeManager::SwapTurrets)
        .method("RecycleTurret", &MoveAndMergeManager::RecycleTurret)
        .method("AreMergable", &MoveAndMergeManager::AreMergable);
}
