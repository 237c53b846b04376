// The slot and its two enumerations.
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/TurretNode.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// RTTR runs this block during static initialisation, before anything can look the slot up by name.
// The strings are the lookup keys: renaming a C++ member leaves callers by name alone, while
// changing a string breaks whoever still uses the old one. The as_raw_ptr policy makes the
// constructor return a plain pointer in place of RTTR's default std::shared_ptr, so the slot's
// lifetime is up to whoever creates it. Registering both enumerations lets their values convert to
// and from names such as LOCKED. IsRecycleBin, PlayBuildEffect and the event token are left out
// and cannot be reached this way.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;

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
    platform::RegisterObjectReferences<TurretNode>();
}
