/*
 * Registers RewardCard with RTTR under string names, with includes that complete the types
 * RewardCard.h only forward-declares.
 */
#include "game/battle/TurretCard.h"
#include "game/rewards/RewardCard.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// The private moveToObjectName has no entry. Setting moveToObject by reflection therefore leaves
// the fallback name as the last setup call left it, empty on a new view, and FlightTarget then has
// nothing to look up once that target goes. Created objects come back as raw pointers, not in
// RTTR's default shared_ptr.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::RewardCard;
    registration::class_<RewardCard>("RewardCard")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("backgroundCard", &RewardCard::backgroundCard)
        .property("rewardImage", &RewardCard::rewardImage)
        .property("rewardNameBackground", &RewardCard::rewardNameBackground)
        .property("rewardNameText", &RewardCard::rewardNameText)
        .property("amountText", &RewardCard::amountText)
        .property("AnimatedCardName", &RewardCard::AnimatedCardName)
        .property("CardShines", &RewardCard::CardShines)
        .property("rewardAmount", &RewardCard::rewardAmount)
        .property("moveToObject", &RewardCard::moveToObject)
        .property("spriteToMove", &RewardCard::spriteToMove)
        .method("SetupReward", &RewardCard::SetupReward)
        .method("SetupRewardTurretCard", &RewardCard::SetupRewardTurretCard)
        .method("SetupRewardCurrencyCard", &RewardCard::SetupRewardCurrencyCard)
        .method("ColorizeShines", &RewardCard::ColorizeShines)
        .method("DoAnimation", &RewardCard::DoAnimation)
        .method("IsCurrency", &RewardCard::IsCurrency);
}
