/*
 * Makes EnemyMovement and its movement type known to RTTR before main runs, so that both can be
 * used by name.
 */
#include "game/battle/EnemyMovement.h"
#include "game/battle/EnemyStats.h"
#include "game/battle/LevelConfiguration.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The enum is registered with its value names so that movementType can be converted to and from
// the texts GROUND and FLYING. A new enum value needs its own entry here to be found by name.
// IsFlying is a method and not a property, as it is worked out from movementType.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::EnemyMovement;
    using game::EnemyMovementType;

    registration::enumeration<EnemyMovementType>("EnemyMovementType")(
        value("GROUND", EnemyMovementType::GROUND), value("FLYING", EnemyMovementType::FLYING));
    registration::class_<EnemyMovement>("EnemyMovement")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("target", &EnemyMovement::target)
        .property("waypointIndex", &EnemyMovement::waypointIndex)
        .property("enemyStats", &EnemyMovement::enemyStats)
        .property("turnSpeed", &EnemyMovement::turnSpeed)
        .property("gameCamera", &EnemyMovement::gameCamera)
        .property("currentLevelConfiguration", &EnemyMovement::currentLevelConfiguration)
        .property("movementType", &EnemyMovement::movementType)
        .property("currentSpeed", &EnemyMovement::currentSpeed)
        .method("IsFlying", &EnemyMovement::IsFlying);
    platform::RegisterObjectReferences<EnemyMovement>();
}
