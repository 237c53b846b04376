/*
 * Makes RewardsPopup known to the rttr reflection library, so that code holding only strings can
 * create one, read and write its public fields and call its public methods.
 */
#include "game/rewards/RewardsPopup.h"
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <rttr/registration>

// This block runs during static initialisation, before main, and nothing calls it by name. Each
// string is the lookup key: renaming a C++ member is harmless while its string stays, but a
// changed string makes a lookup under the old one fail. as_raw_ptr makes the constructor return a
// plain pointer instead of rttr's default shared_ptr. The private event tokens, collected flag and
// frame names are not listed, so reflection cannot reach them.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::RewardsPopup;
    registration::class_<RewardsPopup>("RewardsPopup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("chestImage", &RewardsPopup::chestImage)
        .property("chestSpriteRenderer", &RewardsPopup::chestSpriteRenderer)
        .property("grid", &RewardsPopup::grid)
        .property("rewardCardTemplate", &RewardsPopup::rewardCardTemplate)
        .property("animatedRewardCard", &RewardsPopup::animatedRewardCard)
        .property("closeButton", &RewardsPopup::closeButton)
        .property("animateNextButton", &RewardsPopup::animateNextButton)
        .property("rewardCards", &RewardsPopup::rewardCards)
        .property("animatedCards", &RewardsPopup::animatedCards)
        .property("currentlyAnimatedCard", &RewardsPopup::currentlyAnimatedCard)
        .property("chestOpenAnimationPlayed", &RewardsPopup::chestOpenAnimationPlayed)
        .property("spriteSheetName", &RewardsPopup::spriteSheetName)
        .property("loadedSpriteSheetName", &RewardsPopup::loadedSpriteSheetName)
        .property("spriteSheet", &RewardsPopup::spriteSheet)
        .method("SetupRewardsPopup", &RewardsPopup::SetupRewardsPopup)
        .method("AnimateNext", &RewardsPopup::AnimateNext)
        .method("StartCollectRewardAnimation", &RewardsPopup::StartCollectRewardAnimation)
        .method("LoadSpriteSheet", &RewardsPopup::LoadSpriteSheet)
        .method("ShowOpenedChest", &RewardsPopup::ShowOpenedChest);
}
