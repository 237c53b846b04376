#include "game/economy/LoadGameManager.h"

#include "game/Constants.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/store/PreferenceStore.h"

namespace game {

void LoadGameManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void LoadGameManager::OnDestroy() { platform::ReleaseSceneSingleton(instance, this); }

int LoadGameManager::GetSavedLevel() { return platform::Application::Prefs().GetInt(Constants::WORLD_LEVEL_COUNT, 0); }
int LoadGameManager::GetSavedStage() { return platform::Application::Prefs().GetInt(Constants::LEVEL_STAGE_COUNT, 0); }

} // namespace game
