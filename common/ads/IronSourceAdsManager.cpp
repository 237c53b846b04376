/*
 * Runs ad requests against whatever network AdNetwork::Current() returns at the moment of each
 * call, so a network that comes or goes is noticed without any stored state. Each show request
 * builds an adapter, which subscribes to the network's events in its constructor, then starts the
 * show and hands the returned show id to the adapter. From then on the adapter, not the manager,
 * delivers the outcome. The manager owns the adapters and decides how long they live; destroying
 * one unsubscribes it and silences its callbacks.
 */
#include "common/ads/IronSourceAdsManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/DeviceIdentity.h"

#include <algorithm>
#include <utility>

using platform::AdNetwork;
using platform::Log;

namespace common {

IronSourceAdsManager::~IronSourceAdsManager() {
    Dispose();
}

// The user id is set before Init. Completion is reported even when there is no network, so a
// start-up sequence waiting on this extension moves on; the lack shows up later as failed
// requests.
void IronSourceAdsManager::Initialize(CompleteCallback p_onComplete, FailedCallback /*p_onFailed*/) {
    Log::Info("Initializing IronSource Ads Manager. {0}", platform::Time::FrameCount());
    if (AdNetwork* network = Network()) {
        network->SetUserId(platform::DeviceIdentity::Identifier());
        network->Init(AppKey, {});
        network->ValidateIntegration();
        network->SetAdaptersDebug(true);
        // Hooks are made once. A second Initialize runs Init again but finds _hookedNetwork set,
        // so the tokens Dispose needs are not overwritten.
        if (_hookedNetwork == nullptr) {
            _hookedNetwork = network;
            _openedHook = network->onRewardedVideoAdOpened.Subscribe(
                this, [this](platform::AdShowId) { HandleRewardedVideoAdOpenedEvent(); });
            _closedHook = network->onRewardedVideoAdClosed.Subscribe(
                this, [this](platform::AdShowId) { HandleRewardedVideoAdClosedEvent(); });
        }
    } else {
        Log::Warning("IronSourceAdsManager: there is no ad network; every ad request will fail");
    }
    Log::Info("IronSource initialized {0}", TypeName());
    if (p_onComplete) p_onComplete();
}

bool IronSourceAdsManager::IsRewardedVideoAvailable() const {
    AdNetwork* network = Network();
    return network != nullptr && network->IsRewardedVideoAvailable();
}

bool IronSourceAdsManager::IsInterstitialReady() const {
    AdNetwork* network = Network();
    return network != nullptr && network->IsInterstitialReady();
}

// Ended adapters are dropped here, at the next rewarded request, not when their video ends. This
// can run inside an adapter's own callback, which is why the adapters touch no member after making
// that call.
void IronSourceAdsManager::PruneEarlierVideoAdapters() {
    std::erase_if(_earlierVideoAdapters,
                  [](const std::unique_ptr<IronSourceVideoRewardEventAdapter>& a) { return a->HasEnded(); });
}

void IronSourceAdsManager::ShowRewardedVideo(const std::string& p_placement, AdAction p_onRewarded,
                                             AdErrorAction p_onFailed) {
    AdNetwork* network = Network();
    if (network == nullptr) {
        Log::Warning("Video reward failed: {0} {1}", NO_NETWORK, TypeName());
        if (p_onFailed) p_onFailed(NO_NETWORK);
        return;
    }
    // The latest request's adapter is replaced; if its video is still playing it keeps listening
    // to that video alone until the video ends.
    PruneEarlierVideoAdapters();
    if (_videoEventAdapterCache) {
        if (_videoEventAdapterCache->HasEnded())
            _videoEventAdapterCache.reset();
        else
            _earlierVideoAdapters.push_back(std::move(_videoEventAdapterCache));
    }
    // The adapter subscribes here, before the show is requested, but its show id is still 0 and it
    // ignores show events until Track supplies the real one.
    _videoEventAdapterCache = std::make_unique<IronSourceVideoRewardEventAdapter>(
        *network, p_placement, nullptr, std::move(p_onRewarded), std::move(p_onFailed));
    IronSourceVideoRewardEventAdapter* adapter = _videoEventAdapterCache.get();
    adapter->Track(network->ShowRewardedVideo(p_placement));
}

bool IronSourceAdsManager::PrepareInterstitial() {
    AdNetwork* network = Network();
    if (network == nullptr) return false;
    // Readiness is read again after the load request, so a network that loads at once gives true;
    // otherwise the caller gets false and has to ask again later.
    if (!network->IsInterstitialReady()) network->LoadInterstitial();
    return network->IsInterstitialReady();
}

void IronSourceAdsManager::ShowInterstitial(const std::string& p_placement, AdAction p_onClosed,
                                            AdErrorAction p_onFailed) {
    AdNetwork* network = Network();
    if (network != nullptr && PrepareInterstitial()) {
        // Drops the previous request's adapter, so neither of that request's callbacks can come
        // after this point. When no interstitial is ready this line is not reached and the earlier
        // adapter stays.
        _interstitialEventAdapterCache.reset();
        _interstitialEventAdapterCache = std::make_unique<IronSourceInterstitialEventAdapter>(
            *network, nullptr, std::move(p_onClosed), std::move(p_onFailed));
        IronSourceInterstitialEventAdapter* adapter = _interstitialEventAdapterCache.get();
        adapter->Track(network->ShowInterstitial(p_placement));
        return;
    }
    if (p_onFailed) p_onFailed(INTERSTITIAL_NOT_READY);
}

void IronSourceAdsManager::ShowBanner(const std::string& p_placement, platform::BannerPosition p_position) {
    if (AdNetwork* network = Network()) network->LoadBanner(p_position, p_placement);
}

void IronSourceAdsManager::OnApplicationPause(bool paused) {
    if (AdNetwork* network = Network()) network->OnApplicationPause(paused);
}

// Can be repeated: OnDestroy and the destructor both call it, and the second pass finds empty
// caches and a null hook.
void IronSourceAdsManager::Dispose() {
    _videoEventAdapterCache.reset();
    _interstitialEventAdapterCache.reset();
    _earlierVideoAdapters.clear();
    // The stored pointer is only compared, and is dereferenced once it proves to be the current
    // network, since a network that has gone may leave it dangling.
    if (_hookedNetwork != nullptr && Network() == _hookedNetwork) {
        _hookedNetwork->onRewardedVideoAdOpened.Unsubscribe(_openedHook);
        _hookedNetwork->onRewardedVideoAdClosed.Unsubscribe(_closedHook);
    }
    _hookedNetwork = nullptr;
}

void IronSourceAdsManager::OnDestroy() {
    Dispose();
}

} // namespace common
