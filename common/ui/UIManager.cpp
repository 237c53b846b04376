/*
 * Creates the loading screen from its template at startup, keeps a reference to it and starts it,
 * then reports completion.
 */
#include "common/ui/UIManager.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace common {

void UIManager::Initialize(CompleteCallback p_onComplete, FailedCallback) {
    InitializeLoadingScreen(std::move(p_onComplete));
}

void UIManager::InitializeLoadingScreen(CompleteCallback p_onComplete) {
    if (loadingScreenTemplate != nullptr) {
        if (platform::GameObject* created = platform::Instantiate(loadingScreenTemplate, GetGameObject())) {
            _loadingScreen = created->GetComponentInChildren<AbstractLoadingScreen>(true);
            // The template may hold no such component; the created object then stays and only a
            // warning is logged.
            if (AbstractLoadingScreen* screen = _loadingScreen.Get())
                screen->StartLoading();
            else
                platform::Log::Warning("loading screen template {0} holds no loading screen",
                                       loadingScreenTemplate->Path());
        }
    }
    // Outside both checks, so startup goes on even with no template or no screen.
    if (p_onComplete) p_onComplete();
}

void UIManager::ShowErrorPopup(const std::string&) {}

} // namespace common
