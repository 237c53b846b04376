/*
 * Makes BattleControls known to RTTR by name, so that its buttons and label can be set and its
 * presses triggered without a real click.
 */
#include "game/ui/BattleControls.h"
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// Runs during static initialisation. speedToken is left out because it is runtime state that Awake
// fills; a value set from outside would make OnDestroy unsubscribe with the wrong token.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::BattleControls;
    registration::class_<BattleControls>("BattleControls")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("pauseButton", &BattleControls::pauseButton)
        .property("speedButton", &BattleControls::speedButton)
        .property("speedText", &BattleControls::speedText)
        .method("PressPause", &BattleControls::PressPause)
        .method("PressSpeed", &BattleControls::PressSpeed)
        .method("UpdateSpeedText", &BattleControls::UpdateSpeedText);
    platform::RegisterObjectReferences<BattleControls>();
}
