/*
 * Follows the controller's progress event, passing each value to the bar and requesting the battle
 * scene when it reaches 1. Initialize only subscribes and completes at once; the scene load comes
 * later, from OnProgress.
 */
#include "game/app/LoadingExtension.h"

#include "common/app/AppController.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace game {

LoadingExtension::~LoadingExtension() {
    if (subscribed && app() != nullptr) app()->OnProgress.Unsubscribe(subscription);
}

void LoadingExtension::Initialize(common::CompleteCallback p_onComplete, common::FailedCallback) {
    // The flag keeps a second call from subscribing again and overwriting the token the destructor
    // needs.
    if (common::AppController* controller = app(); controller != nullptr && !subscribed) {
        subscription =
            controller->OnProgress.Subscribe(this, [this](float progress) { OnProgress(progress); });
        subscribed = true;
    }
    if (p_onComplete) p_onComplete();
}

void LoadingExtension::OnProgress(float progress) {
    if (platform::Image* bar = loadingBarForeground.Get()) bar->SetFillAmount(progress);
    if (progress < 1.0f || sceneRequested) return;
    // Set before the load, so a further report of 1 cannot request the scene again, even if this
    // attempt fails.
    sceneRequested = true;
    platform::World* world = platform::World::Current();
    if (world == nullptr) return;
    if (platform::Status loaded = world->LoadScene(BATTLE_SCENE_INDEX); !loaded)
        platform::Log::Error("the battle scene cannot be loaded: {0}", loaded.ErrorText());
}

} // namespace game
