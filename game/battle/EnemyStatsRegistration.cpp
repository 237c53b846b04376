/*
 * Registers EnemyStats with RTTR before main runs, giving access by name to the numbers, the bar
 * and canvas references and the accessors.
 */
#include "game/battle/EnemyStats.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Setting a property writes the field directly, without the work of the methods: health set by
// name leaves maxHealth as it was, while SetHealth applies the multiplier and changes both. The
// key "startpeed" matches the field's spelling, and lookups must use it as it stands.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::EnemyStats;

    registration::class_<EnemyStats>("EnemyStats")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("health", &EnemyStats::health)
        .property("maxHealth", &EnemyStats::maxHealth)
        .property("speed", &EnemyStats::speed)
        .property("enemyHPMultiplier", &EnemyStats::enemyHPMultiplier)
        .property("startpeed", &EnemyStats::startpeed)
        .property("healthBar", &EnemyStats::healthBar)
        .property("healthCanvas", &EnemyStats::healthCanvas)
        .property("died", &EnemyStats::died)
        .method("SetHealth", &EnemyStats::SetHealth)
        .method("GetHealth", &EnemyStats::GetHealth)
        .method("GetMaxHealth", &EnemyStats::GetMaxHealth)
        .method("SetSpeed", &EnemyStats::SetSpeed)
        .method("GetSpeed", &EnemyStats::GetSpeed)
        .method("GetStartSpeed", &EnemyStats::GetStartSpeed)
        .method("ModifyHealth", &EnemyStats::ModifyHealth);
    platform::RegisterObjectReferences<EnemyStats>();
}
