/*
 * Registers LevelManager with RTTR before main runs, so levels can be loaded and the templates set
 * by name.
 */
#include "game/battle/LevelConfiguration.h"
#include "game/battle/LevelManager.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// The singleton pointer is read-only, as Awake and OnDestroy manage it. The two events go through
// RegisterEvent instead of the property list, each under its own name, so a new event needs a line
// there too.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LevelManager;

    registration::class_<LevelManager>("LevelManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &LevelManager::instance)
        .property("levelTemplates", &LevelManager::levelTemplates)
        .property("currentlyLoadedLevelConfig", &LevelManager::currentlyLoadedLevelConfig)
        .method("LoadLevel", &LevelManager::LoadLevel)
        .method("LoadConfiguration", &LevelManager::LoadConfiguration)
        .method("GetCurrentLevelConfig", &LevelManager::GetCurrentLevelConfig)
        .method("LevelHasLoaded", &LevelManager::LevelHasLoaded);
    platform::RegisterEvent<LevelManager>("onLevelLoaded", &LevelManager::onLevelLoaded);
    platform::RegisterEvent<LevelManager>("onStartedLoadingLevel", &LevelManager::onStartedLoadingLevel);
    platform::RegisterObjectReferences<LevelManager>();
}
