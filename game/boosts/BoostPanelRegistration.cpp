/*
 * Registers the boost panel with RTTR, so that it can be created, wired to its buttons and shown
 * or hidden by name.
 */
#include "game/boosts/BoostPanel.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// SetShown and the tokens stay private to the class; callers by name go through Show and Hide.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::BoostPanel;

    registration::class_<BoostPanel>("BoostPanel")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("panelGroup", &BoostPanel::panelGroup)
        .property("openButtons", &BoostPanel::openButtons)
        .property("closeButton", &BoostPanel::closeButton)
        .method("Show", &BoostPanel::Show)
        .method("Hide", &BoostPanel::Hide)
        .method("IsShown", &BoostPanel::IsShown);
    platform::RegisterObjectReferences<BoostPanel>();
}
