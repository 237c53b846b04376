/*
 * Registers with RTTR the fields and operations that both boosts share, so that the registrations
 * of the two twins list only what is their own. RTTR finds these members on the twins through the
 * RTTR_ENABLE base declared in their headers.
 */
#include "game/boosts/TimedBoostManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// There is no constructor entry because the class has pure virtual functions and cannot be
// created; objects are made through the twins. Each twin also registers its object references
// itself. IsBoostActive and IsGlowing are not listed, so callers by name read timeRemaining to
// learn whether a boost runs.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::TimedBoostManager;

    registration::class_<TimedBoostManager>("TimedBoostManager")
        .property("timeRemaining", &TimedBoostManager::timeRemaining)
        .property("adRewardProgress", &TimedBoostManager::adRewardProgress)
        .property("adRewardMaxProgress", &TimedBoostManager::adRewardMaxProgress)
        .property("adRewardPremiumCurrencyReward", &TimedBoostManager::adRewardPremiumCurrencyReward)
        .property("timerText", &TimedBoostManager::timerText)
        .property("gameTimerText", &TimedBoostManager::gameTimerText)
        .property("adRewardProgressText", &TimedBoostManager::adRewardProgressText)
        .property("adRewardBarFill", &TimedBoostManager::adRewardBarFill)
        .property("adRewardButton", &TimedBoostManager::adRewardButton)
        .property("buttonGlow", &TimedBoostManager::buttonGlow)
        .property("chargeButton", &TimedBoostManager::chargeButton)
        .method("GetRemainingTimeAsString", &TimedBoostManager::GetRemainingTimeAsString)
        .method("GetAdRewardProgress", &TimedBoostManager::GetAdRewardProgress)
        .method("ChargeTime", &TimedBoostManager::ChargeTime)
        .method("ClaimAdRewardBonus", &TimedBoostManager::ClaimAdRewardBonus)
        .method("UpdateAdRewardProgress", &TimedBoostManager::UpdateAdRewardProgress)
        .method("UpdateTimer", &TimedBoostManager::UpdateTimer)
        .method("LightUpButton", &TimedBoostManager::LightUpButton)
        .method("SetupAdRewardProgress", &TimedBoostManager::SetupAdRewardProgress)
        .method("ForgivePausedTime", &TimedBoostManager::ForgivePausedTime)
        .method("IsWaitingForVideo", &TimedBoostManager::IsWaitingForVideo);
}
