/*
 * Makes AdManager known to reflection: objects are created as raw pointers, the shared instance
 * can be read but not set, and both request methods can be called by name.
 */
#include "game/AdManager.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using game::AdManager;

    registration::class_<AdManager>("AdManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &AdManager::instance)
        .property("ironSourceAdManager", &AdManager::ironSourceAdManager)
        .property("appKey", &AdManager::appKey)
        .method("RunAdWithPlacementId", &AdManager::RunAdWithPlacementId)
        .method("RunAdWithPlacementIdAndLog", &AdManager::RunAdWithPlacementIdAndLog);
    platform::RegisterObjectReferences<AdManager>();
}
