#pragma once
// The ads extension on the installed ad network (platform::AdNetwork). Each request gets an
// event adapter of its own. The latest rewarded request's adapter is the cached one; an earlier
// request whose video is still playing keeps its adapter until that video has ended, so its
// reward reaches its own callback, never the newer request's.

#include "common/ads/AbstractAdsManager.h"
#include "common/ads/IronSourceInterstitialEventAdapter.h"
#include "common/ads/IronSourceVideoRewardEventAdapter.h"

#include "platform/services/AdNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace common {

class IronSourceAdsManager : public AbstractAdsManager {
public:
    IronSourceAdsManager() {}
    ~IronSourceAdsManager() override;

    std::string AppKey; // the ad network's application key

    void Initialize(CompleteCallback p_onComplete, FailedCallback p_onFailed) override;
    void ShowRewardedVideo(const std::string& p_placement, AdAction p_onRewarded,
                           AdErrorAction p_onFailed) override;
    bool PrepareInterstitial() override;
    void ShowInterstitial(const std::string& p_placement, AdAction p_onClosed,
                          AdErrorAction p_onFailed) override;
    void ShowBanner(const std::string& p_placement, platform::BannerPosition p_position);

    bool IsRewardedVideoAvailable() const;
    bool IsInterstitialReady() const;

    // Hooked to the network's rewarded video opened and closed events; nothing to do there yet.
    void HandleRewardedVideoAdOpenedEvent() {}
    void HandleRewardedVideoAdClosedEvent() {}

    void Dispose();

    // For the console and tests: the adapters alive now.
    IronSourceVideoRewardEventAdapter* VideoEventAdapter() const { return _videoEventAdapterCache.get(); }
    IronSourceInterstitialEventAdapter* InterstitialEventAdapter() const {
        return _interstitialEventAdapterCache.get();
    }
    std::size_t EarlierVideoAdapterCount() const { return _earlierVideoAdapters.size(); }

    static constexpr const char* NO_NETWORK = "no ad network";
    static constexpr const char* INTERSTITIAL_NOT_READY = "Interstitial ad is not ready yet.";

    RTTR_ENABLE(AbstractAdsManager)

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    platform::AdNetwork* Network() const { return platform::AdNetwork::Current(); }
    // Drops the adapters that have nothing left to deliver.
    void PruneEarlierVideoAdapters();

    std::unique_ptr<IronSourceVideoRewardEventAdapter> _videoEventAdapterCache;
    std::unique_ptr<IronSourceInterstitialEventAdapter> _interstitialEventAdapterCache;
    std::vector<std::unique_ptr<IronSourceVideoRewardEventAdapter>> _earlierVideoAdapters;
    platform::AdNetwork* _hookedNetwork = nullptr;
    platform::EventToken _openedHook = 0;
    platform::EventToken _closedHook = 0;
};

} // namespace common
