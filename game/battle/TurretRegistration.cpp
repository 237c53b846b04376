/*
 * Describes the turret to RTTR, so its fields can be read and written and its methods called by
 * name. The turret header only forward-declares the node and range classes, so their headers are
 * included here to give the full types behind those references.
 */
#include "game/battle/EnemyController.h"
#include "game/battle/Turret.h"
#include "game/battle/TurretRange.h"
#include "game/board/TurretNode.h"
#include "platform/assets/AssetReferences.h"
#include "platform/core/Transform.h"

#include <rttr/registration>

// Tuning values and run-time state are both registered, so reflection can also reach the current
// target, cooldown and muzzle index. The card level-up token is private and left out, as are the
// pointer and drag handlers and the GetCard and GetNode getters. Writing a property sets the field
// directly and skips the logic of the matching setter: assigning "mergeLevel" does not run
// SetMergeLevel. The raw-pointer policy leaves the lifetime of a reflected instance to its
// creator.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::Turret;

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
        .method("SetNode", &Turret::SetNode)
        .method("RemoveNode", &Turret::RemoveNode)
        .method("OnCardLevelUp", &Turret::OnCardLevelUp)
        .method("RemoveDelegateListeners", &Turret::RemoveDelegateListeners)
        .method("GetMergeLevel", &Turret::GetMergeLevel)
        .method("GetTurretCost", &Turret::GetTurretCost)
        .method("GetTurretSellCost", &Turret::GetTurretSellCost)
        .method("ResetFireCooldown", &Turret::ResetFireCooldown)
        .method("UpdateTarget", &Turret::UpdateTarget)
        .method("LockOnTarget", &Turret::LockOnTarget)
        .method("Shoot", &Turret::Shoot)
        .method("GetNextFirePoint", &Turret::GetNextFirePoint)
        .method("MergeTurretsIfAble", &Turret::MergeTurretsIfAble)
        .method("MoveTurretIfAble", &Turret::MoveTurretIfAble);
    platform::RegisterObjectReferences<Turret>();
}
