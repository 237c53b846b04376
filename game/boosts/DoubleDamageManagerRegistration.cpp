/*
 * Registers the damage boost with RTTR, adding its own operations to those registered for
 * TimedBoostManager.
 */
#include "game/boosts/DoubleDamageManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The instance pointer is read-only by name, since only Awake and OnDestroy should move it. Being
// static, it and IsActive need no object.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::DoubleDamageManager;

    registration::class_<DoubleDamageManager>("DoubleDamageManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &DoubleDamageManager::instance)
        .method("IsActive", &DoubleDamageManager::IsActive)
        .method("RunChargeDoubleDamageAd", &DoubleDamageManager::RunChargeDoubleDamageAd)
        .method("DoubleDamageAdFailed", &DoubleDamageManager::DoubleDamageAdFailed)
        .method("CalculateTimeRemaining", &DoubleDamageManager::CalculateTimeRemaining);
    platform::RegisterObjectReferences<DoubleDamageManager>();
}
