/*
 * Exposes the double-damage boost to RTTR by name, so its time and ad progress can be read and set
 * without compiling against the class.
 */
#include "game/economy/DoubleDamageManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Setting timeRemaining is enough to start the boost: after writing 30, IsActive is true at once
// and Update counts down from there. The instance pointer is read-only here, since Awake and
// OnDestroy manage it.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::DoubleDamageManager;

    registration::class_<DoubleDamageManager>("DoubleDamageManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &DoubleDamageManager::instance)
        .property("timeRemaining", &DoubleDamageManager::timeRemaining)
        .property("adRewardProgress", &DoubleDamageManager::adRewardProgress)
        .method("IsActive", &DoubleDamageManager::IsActive)
        .method("GetRemainingTimeAsString", &DoubleDamageManager::GetRemainingTimeAsString)
        .method("GetAdRewardProgress", &DoubleDamageManager::GetAdRewardProgress);
    platform::RegisterObjectReferences<DoubleDamageManager>();
}
