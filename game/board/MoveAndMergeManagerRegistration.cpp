/*
 * Makes the drag manager's state, operations and three events reachable by name through RTTR, with
 * the events and object references registered by the platform's helpers after the class itself.
 */
#include "game/battle/Turret.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/board/TurretNode.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// The singleton pointer is read-only for reflection, so it changes only through the claim and
// release in the component's own code. The two drag fields are writable, but they belong together:
// SetHoldingTurret sets both at once, whereas setting one by name can leave a turret paired with
// the wrong slot. AreMergable is static and needs no instance when called.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::MoveAndMergeManager;

    registration::class_<MoveAndMergeManager>("MoveAndMergeManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &MoveAndMergeManager::instance)
        .property("_turretsCurrentNode", &MoveAndMergeManager::_turretsCurrentNode)
        .property("holdingTurret", &MoveAndMergeManager::holdingTurret)
        .method("SetHoldingTurret", &MoveAndMergeManager::SetHoldingTurret)
        .method("MoveTurretTo", &MoveAndMergeManager::MoveTurretTo)
        .method("ReturnTurret", &MoveAndMergeManager::ReturnTurret)
        .method("SwapTurrets", &MoveAndMergeManager::SwapTurrets)
        .method("RecycleTurret", &MoveAndMergeManager::RecycleTurret)
        .method("AreMergable", &MoveAndMergeManager::AreMergable);
    platform::RegisterEvent<MoveAndMergeManager>("OnTurretMerge", &MoveAndMergeManager::OnTurretMerge);
    platform::RegisterEvent<MoveAndMergeManager>("OnTurretSold", &MoveAndMergeManager::OnTurretSold);
    platform::RegisterEvent<MoveAndMergeManager>("OnTurretMove", &MoveAndMergeManager::OnTurretMove);
    platform::RegisterObjectReferences<MoveAndMergeManager>();
}
