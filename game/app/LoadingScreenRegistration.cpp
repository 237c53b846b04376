/*
 * Registers the loading screen with RTTR, so its two text references can be set and its three
 * public methods called by name.
 */
#include "common/app/AppController.h"
#include "game/app/LoadingScreen.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The string names are the lookup keys; renaming a C++ member leaves them unchanged, while editing
// a string breaks whatever looks it up.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LoadingScreen;

    registration::class_<LoadingScreen>("LoadingScreen")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("label", &LoadingScreen::label)
        .property("percentLabel", &LoadingScreen::percentLabel)
        .method("SetLoadingLabel", &LoadingScreen::SetLoadingLabel)
        .method("StartLoading", &LoadingScreen::StartLoading)
        .method("UpdateLoading", &LoadingScreen::UpdateLoading);
    platform::RegisterObjectReferences<LoadingScreen>();
}
