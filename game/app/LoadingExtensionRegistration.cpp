/*
 * Registers the loading extension with RTTR, with its bar reference and its two methods open to
 * lookup by name.
 */
#include "common/app/AppController.h"
#include "game/app/LoadingExtension.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The scene flag is exposed through its getter as read-only, so reflection can observe the request
// but not reset it.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LoadingExtension;

    registration::class_<LoadingExtension>("LoadingExtension")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("loadingBarForeground", &LoadingExtension::loadingBarForeground)
        .property_readonly("sceneRequested", &LoadingExtension::HasRequestedScene)
        .method("Initialize", &LoadingExtension::Initialize)
        .method("OnProgress", &LoadingExtension::OnProgress);
    platform::RegisterObjectReferences<LoadingExtension>();
}
