/*
 * Makes the screen navigator usable by name through RTTR: the button references, start screen and
 * colours can be written, and the screen calls can be invoked.
 */
#include "game/ui/ScreenNavigator.h"
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Button.h"

#include <rttr/registration>

// currentScreen is read-only here because writing it would change neither the visible screen nor
// the button colours; a change has to go through ShowScreen. HideScreen, RevealScreen and
// IsScreenShown are static, so they act on the screen passed in and need no navigator instance.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::ScreenNavigator;
    registration::class_<ScreenNavigator>("ScreenNavigator")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &ScreenNavigator::instance)
        .property("battleButton", &ScreenNavigator::battleButton)
        .property("turretsButton", &ScreenNavigator::turretsButton)
        .property("shopButton", &ScreenNavigator::shopButton)
        .property("screensRoot", &ScreenNavigator::screensRoot)
        .property("startScreen", &ScreenNavigator::startScreen)
        .property("selectedColor", &ScreenNavigator::selectedColor)
        .property("idleColor", &ScreenNavigator::idleColor)
        .property_readonly("currentScreen", &ScreenNavigator::currentScreen)
        .method("ShowScreen", &ScreenNavigator::ShowScreen)
        .method("ShowBattleScreen", &ScreenNavigator::ShowBattleScreen)
        .method("ShowCardsScreen", &ScreenNavigator::ShowCardsScreen)
        .method("ShowShopScreen", &ScreenNavigator::ShowShopScreen)
        .method("GetCurrentScreen", &ScreenNavigator::GetCurrentScreen)
        .method("FindScreen", &ScreenNavigator::FindScreen)
        .method("HideScreen", &ScreenNavigator::HideScreen)
        .method("RevealScreen", &ScreenNavigator::RevealScreen)
        .method("IsScreenShown", &ScreenNavigator::IsScreenShown);
    platform::RegisterObjectReferences<ScreenNavigator>();
}
