/*
 * Registers StageIcon with RTTR so that its object references, boss flag and public methods can be
 * found by name at run time.
 */
#include "game/battle/StageIcon.h"
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// ChangeCurrentIconAlpha has to keep this exact name, as the fades in StageIcon name it by string.
// The two private helpers are left out, so reflection reaches them just through the public
// methods.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::StageIcon;
    registration::class_<StageIcon>("StageIcon")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("iconHolder", &StageIcon::iconHolder)
        .property("currentIcon", &StageIcon::currentIcon)
        .property("bossIcon", &StageIcon::bossIcon)
        .property("stageText", &StageIcon::stageText)
        .property("stageBottomText", &StageIcon::stageBottomText)
        .property("rewardIcon", &StageIcon::rewardIcon)
        .property("isBossIcon", &StageIcon::isBossIcon)
        .method("SetupIcon", &StageIcon::SetupIcon)
        .method("SetAsCurrent", &StageIcon::SetAsCurrent)
        .method("SetAsDefault", &StageIcon::SetAsDefault)
        .method("ShowCurrentIcon", &StageIcon::ShowCurrentIcon)
        .method("HideCurrentIcon", &StageIcon::HideCurrentIcon)
        .method("ChangeCurrentIconAlpha", &StageIcon::ChangeCurrentIconAlpha);
}
