/*
 * Describes TurretCardGUI to RTTR, so that its public fields and methods can be found, read, set
 * and called by name at run time.
 */
#include "game/battle/TurretCard.h"
#include "game/cards/TurretCardGUI.h"
#include "platform/assets/AssetReferences.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// The quoted strings are the lookup keys: renaming a member here without its string still
// compiles, while changing a string makes lookups under the old one fail. The constructor policy
// yields a raw pointer instead of RTTR's default shared one, so whoever creates the object decides
// its lifetime. The private subscription flag and the saved star look are not listed, so they
// begin at their in-class defaults. A value set for cardOwning lasts only until the next
// SetupCardGUI with a card, which overwrites it.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::TurretCardGUI;
    registration::class_<TurretCardGUI>("TurretCardGUI")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("turretCard", &TurretCardGUI::turretCard)
        .property("cardBackgroundImage", &TurretCardGUI::cardBackgroundImage)
        .property("cardNameBackgroundImage", &TurretCardGUI::cardNameBackgroundImage)
        .property("turretImage", &TurretCardGUI::turretImage)
        .property("cardNameText", &TurretCardGUI::cardNameText)
        .property("cardLevelText", &TurretCardGUI::cardLevelText)
        .property("progressText", &TurretCardGUI::progressText)
        .property("cardlevelStarImage", &TurretCardGUI::cardlevelStarImage)
        .property("progressBar", &TurretCardGUI::progressBar)
        .property("progressBarFill", &TurretCardGUI::progressBarFill)
        .property("newsStar", &TurretCardGUI::newsStar)
        .property("infoButton", &TurretCardGUI::infoButton)
        .property("lockedColor", &TurretCardGUI::lockedColor)
        .property("greyScaleMaterial", &TurretCardGUI::greyScaleMaterial)
        .property("cardOwning", &TurretCardGUI::cardOwning)
        .property("lockedIcon", &TurretCardGUI::lockedIcon)
        .method("SetTurretCard", &TurretCardGUI::SetTurretCard)
        .method("SetupCardGUI", &TurretCardGUI::SetupCardGUI)
        .method("RefreshCardGUI", &TurretCardGUI::RefreshCardGUI)
        .method("ApplyLockedState", &TurretCardGUI::ApplyLockedState)
        .method("ApplyUnlockedState", &TurretCardGUI::ApplyUnlockedState)
        .method("ShowCardInfo", &TurretCardGUI::ShowCardInfo)
        .method("CreateTurretCardInfoPopup", &TurretCardGUI::CreateTurretCardInfoPopup)
        .method("CreateUtilityCardInfoPopup", &TurretCardGUI::CreateUtilityCardInfoPopup)
        .method("ShowNewsStar", &TurretCardGUI::ShowNewsStar)
        .method("IsLocked", &TurretCardGUI::IsLocked);
    platform::RegisterObjectReferences<TurretCardGUI>();
}
