/*
 * Registers EnemyController with RTTR, so its fields and methods can be reached by name at run
 * time. The block runs during static initialisation, before main, and nothing has to call it.
 */
#include "game/battle/EnemyController.h"
#include "game/battle/EnemyStats.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The strings are the lookup keys: changing one breaks every lookup by the old name, while
// renaming only the C++ member does not. The raw pointer policy makes RTTR hand out a plain
// pointer that it doesn't own. The two routine handles are read-only, so reflection can't replace
// a handle that ApplySlow or ApplyDot still needs for stopping its routine.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::EnemyController;

    registration::class_<EnemyController>("EnemyController")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("stats", &EnemyController::stats)
        .property("orderId", &EnemyController::orderId)
        .property("goldReward", &EnemyController::goldReward)
        .property_readonly("slowStatus", &EnemyController::slowStatus)
        .property_readonly("dotStatus", &EnemyController::dotStatus)
        .property("coinObject", &EnemyController::coinObject)
        .property("numberOfCoinsOnDrop", &EnemyController::numberOfCoinsOnDrop)
        .method("TakeDamage", &EnemyController::TakeDamage)
        .method("ApplySlow", &EnemyController::ApplySlow)
        .method("ApplyDot", &EnemyController::ApplyDot)
        .method("Die", &EnemyController::Die)
        .method("GetOrderId", &EnemyController::GetOrderId)
        .method("SetOrderId", &EnemyController::SetOrderId)
        .method("SetGoldReward", &EnemyController::SetGoldReward);
    platform::RegisterObjectReferences<EnemyController>();
}
