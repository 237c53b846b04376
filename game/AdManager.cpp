/*
 * Hands rewarded-video requests to the scene's ads manager, or fails them at once when there is
 * none. Awake claims the shared instance and OnDestroy releases it. Start looks up the ads manager
 * and initialises the network only if it found one, so a request made earlier fails unless the
 * reference was already set.
 */
#include "game/AdManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/World.h"
#include "platform/services/AdNetwork.h"

using platform::Log;

namespace game {

void AdManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void AdManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

void AdManager::Start() {
    platform::World* world = platform::World::Current();
    if (world != nullptr) ironSourceAdManager = world->FindObjectOfType<common::IronSourceAdsManager>();
    if (!ironSourceAdManager) {
        Log::Info("AdManager: no ads extension in the scene; rewarded videos are unavailable");
        return;
    }
    if (platform::AdNetwork* network = platform::AdNetwork::Current())
        network->Init(appKey, {platform::AdUnit::REWARDED_VIDEO});
}

void AdManager::OnApplicationPause(bool paused) {
    if (!ironSourceAdManager) return;
    if (platform::AdNetwork* network = platform::AdNetwork::Current()) network->OnApplicationPause(paused);
}

void AdManager::RunAdWithPlacementId(const std::string& placementId, common::AdAction onSuccess,
                                     common::AdErrorAction onFailed) {
    common::IronSourceAdsManager* ads = ironSourceAdManager.Get();
    if (ads == nullptr) {
        Log::Warning("rewarded video {0}: {1}", placementId, ADS_UNAVAILABLE);
        // Runs before this method returns, so the caller must be ready for its failure callback
        // during the call itself.
        if (onFailed) onFailed(ADS_UNAVAILABLE);
        return;
    }
    ads->ShowRewardedVideo(placementId, std::move(onSuccess), std::move(onFailed));
}

} // namespace game

namespace game {

void AdManager::RunAdWithPlacementIdAndLog(const std::string& placementId) {
    // Both callbacks capture the placement by value, since they may run after the caller's string
    // is gone.
    RunAdWithPlacementId(
        placementId, [placementId] { Log::Info("rewarded video {0}: success", placementId); },
        [placementId](const std::string& why) {
            Log::Info("rewarded video {0}: failed: {1}", placementId, why);
        });
}

} // namespace game
