/*
 * Registers the gold boost with RTTR under its own operation names; the shared fields and
 * operations come from TimedBoostManager's registration.
 */
#include "game/boosts/DoubleGoldManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// CalculateTimeRemainingAfterStart is the gold twin's name for the restore step that the damage
// twin calls CalculateTimeRemaining.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::DoubleGoldManager;

    registration::class_<DoubleGoldManager>("DoubleGoldManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &DoubleGoldManager::instance)
        .method("IsActive", &DoubleGoldManager::IsActive)
        .method("RunChargeDoubleGoldAd", &DoubleGoldManager::RunChargeDoubleGoldAd)
        .method("DoubleGoldAdFailed", &DoubleGoldManager::DoubleGoldAdFailed)
        .method("CalculateTimeRemainingAfterStart", &DoubleGoldManager::CalculateTimeRemainingAfterStart);
    platform::RegisterObjectReferences<DoubleGoldManager>();
}
