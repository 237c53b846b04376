/*
 * Exposes the UI components to RTTR by name, for scene data and for calls made by text.
 */
#include "common/app/AppController.h"
#include "common/ui/AbstractLoadingScreen.h"
#include "common/ui/AssetsManager.h"
#include "common/ui/UIManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// AbstractLoadingScreen gets no constructor because its pure virtual methods rule out instances;
// calls through the registered methods still reach the derived screen's overrides. Both
// "_loadingScreen" and "loading" read through loading(), so they give the same plain pointer
// instead of the stored Ref, and neither can be set from data.
RTTR_REGISTRATION {
    using namespace rttr;
    using common::AbstractLoadingScreen;
    using common::AssetsManager;
    using common::UIManager;

    registration::class_<AbstractLoadingScreen>("AbstractLoadingScreen")
        .method("SetLoadingLabel", &AbstractLoadingScreen::SetLoadingLabel)
        .method("StartLoading", &AbstractLoadingScreen::StartLoading)
        .method("UpdateLoading", &AbstractLoadingScreen::UpdateLoading);
    platform::RegisterObjectReferences<AbstractLoadingScreen>();

    registration::class_<AssetsManager>("AssetsManager").constructor<>()(policy::ctor::as_raw_ptr);

    registration::class_<UIManager>("UIManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("useAddressableLoadingScreen", &UIManager::useAddressableLoadingScreen)
        .property("loadingScreenTemplate", &UIManager::loadingScreenTemplate)
        .property_readonly("_loadingScreen", &UIManager::loading)
        .property_readonly("loading", &UIManager::loading)
        .method("Initialize", &UIManager::Initialize)
        .method("InitializeLoadingScreen", &UIManager::InitializeLoadingScreen)
        .method("ShowErrorPopup", &UIManager::ShowErrorPopup);
    platform::RegisterObjectReferences<UIManager>();
}
