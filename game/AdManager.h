#pragma once
// The game's door to rewarded videos: boosts and shop items ask for a video by placement and get
// success (grant the reward now) or failure (with the reason). It finds the ads extension that
// came with the application on its first frame; without one (a scene started on its own) every
// request fails with "ads unavailable".

#include "common/ads/AdCallbacks.h"
#include "common/ads/IronSourceAdsManager.h"

#include "platform/core/Component.h"

#include <string>

namespace game {

class AdManager : public platform::Component {
public:
    AdManager() {}
    static inline AdManager* instance = nullptr;

    platform::Ref<common::IronSourceAdsManager> ironSourceAdManager;
    // The game's application key on the ad network (8 lowercase hexadecimal characters).
    std::string appKey;

    void RunAdWithPlacementId(const std::string& placementId, common::AdAction onSuccess,
                              common::AdErrorAction onFailed);

    // The same request with its outcome written to the log: how the console and testers walk
    // every branch of the network without a screen of the game asking.
    void RunAdWithPlacementIdAndLog(const std::string& placementId);

    static constexpr const char* ADS_UNAVAILABLE = "ads unavailable";

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

} // namespace game
