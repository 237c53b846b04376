// The ads extension and its abstract base, for content and the console.
#include "common/ads/IronSourceAdsManager.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Makes the ads classes reachable by name at run time. The strings are the lookup keys:
// AppController::GetExtension("AbstractAdsManager") resolves the base type by its string and then
// returns a manager derived from it, so changing a string breaks every lookup that uses it. The
// manager can be constructed through reflection and comes back as a raw pointer, so the caller
// takes charge of its lifetime. The two adapters have no registered constructor: they can be
// inspected and called, but only the manager's requests create them. Read-only properties are
// bound to getters, so each read reflects the current state.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace common;

    registration::class_<AbstractAdsManager>("AbstractAdsManager")
        .method("ShowRewardedVideo", &AbstractAdsManager::ShowRewardedVideo)
        .method("PrepareInterstitial", &AbstractAdsManager::PrepareInterstitial)
        .method("ShowInterstitial", &AbstractAdsManager::ShowInterstitial);

    registration::class_<IronSourceAdsManager>("IronSourceAdsManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("AppKey", &IronSourceAdsManager::AppKey)
        .property_readonly("_videoEventAdapterCache", &IronSourceAdsManager::VideoEventAdapter)
        .property_readonly("_interstitialEventAdapterCache", &IronSourceAdsManager::InterstitialEventAdapter)
        .property_readonly("IsRewardedVideoAvailable", &IronSourceAdsManager::IsRewardedVideoAvailable)
        .property_readonly("IsInterstitialReady", &IronSourceAdsManager::IsInterstitialReady)
        .method("Initialize", &IronSourceAdsManager::Initialize)
        .method("ShowRewardedVideo", &IronSourceAdsManager::ShowRewardedVideo)
        .method("PrepareInterstitial", &IronSourceAdsManager::PrepareInterstitial)
        .method("ShowInterstitial", &IronSourceAdsManager::ShowInterstitial)
        .method("ShowBanner", &IronSourceAdsManager::ShowBanner)
        .method("HandleRewardedVideoAdOpenedEvent", &IronSourceAdsManager::HandleRewardedVideoAdOpenedEvent)
        .method("HandleRewardedVideoAdClosedEvent", &IronSourceAdsManager::HandleRewardedVideoAdClosedEvent)
        .method("Dispose", &IronSourceAdsManager::Dispose)
        .method("EarlierVideoAdapterCount", &IronSourceAdsManager::EarlierVideoAdapterCount);
    platform::RegisterObjectReferences<IronSourceAdsManager>();

    using Video = IronSourceVideoRewardEventAdapter;
    registration::class_<Video>("IronSourceVideoRewardEventAdapter")
        .property_readonly("_eventsRegistered", &Video::EventsRegistered)
        .property_readonly("showId", &Video::ShowId)
        .property_readonly("placement", &Video::Placement)
        .property_readonly("hasEnded", &Video::HasEnded)
        .method("RegisterEvents", &Video::RegisterEvents)
        .method("UnregisterEvents", &Video::UnregisterEvents)
        .method("Dispose", &Video::Dispose)
        .method("HandleRewarded", &Video::HandleRewarded)
        .method("HandleShowFailed", &Video::HandleShowFailed)
        .method("HandleOpened", &Video::HandleOpened)
        .method("HandleClosed", &Video::HandleClosed);

    using Interstitial = IronSourceInterstitialEventAdapter;
    registration::class_<Interstitial>("IronSourceInterstitialEventAdapter")
        .property_readonly("_eventsRegistered", &Interstitial::EventsRegistered)
        .method("RegisterEvents", &Interstitial::RegisterEvents)
        .method("UnregisterEvents", &Interstitial::UnregisterEvents)
        .method("Dispose", &Interstitial::Dispose)
        .method("HandleLoadFailed", &Interstitial::HandleLoadFailed)
        .method("HandleShowFailed", &Interstitial::HandleShowFailed)
        .method("HandleClosed", &Interstitial::HandleClosed);
}
