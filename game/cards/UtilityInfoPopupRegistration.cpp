/*
 * Exposes the utility popup to RTTR under string names, so its fields can be filled and its
 * methods called without compile-time knowledge of the class. A new public member stays invisible
 * to reflection until it gets an entry here. The popup's header only forward-declares the card and
 * the UI types, hence their full headers.
 */
#include "game/battle/TurretCard.h"
#include "game/cards/UtilityInfoPopup.h"
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// Runs at static initialization; a reflected construction yields a raw pointer with no owner
// attached. Values set in hasEnoughCards and canUpgrade do not last: CreateProgressBar and
// SetupUpgradeButton overwrite them.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::UtilityInfoPopup;
    registration::class_<UtilityInfoPopup>("UtilityInfoPopup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("cardName", &UtilityInfoPopup::cardName)
        .property("cardImage", &UtilityInfoPopup::cardImage)
        .property("descriptionText", &UtilityInfoPopup::descriptionText)
        .property("progressBarForeground", &UtilityInfoPopup::progressBarForeground)
        .property("progressBarText", &UtilityInfoPopup::progressBarText)
        .property("upgradeIcon", &UtilityInfoPopup::upgradeIcon)
        .property("upgradeButton", &UtilityInfoPopup::upgradeButton)
        .property("upgradeButtonText", &UtilityInfoPopup::upgradeButtonText)
        .property("closeButton", &UtilityInfoPopup::closeButton)
        .property("hasEnoughCards", &UtilityInfoPopup::hasEnoughCards)
        .property("canUpgrade", &UtilityInfoPopup::canUpgrade)
        .property("unavailableSprite", &UtilityInfoPopup::unavailableSprite)
        .property("card", &UtilityInfoPopup::card)
        .method("SetupUtilityInfoCard", &UtilityInfoPopup::SetupUtilityInfoCard)
        .method("CreateProgressBar", &UtilityInfoPopup::CreateProgressBar)
        .method("SetupButtons", &UtilityInfoPopup::SetupButtons)
        .method("SetupUpgradeButton", &UtilityInfoPopup::SetupUpgradeButton)
        .method("PressUpgrade", &UtilityInfoPopup::PressUpgrade)
        .method("Close", &UtilityInfoPopup::Close);
    platform::RegisterObjectReferences<UtilityInfoPopup>();
}
