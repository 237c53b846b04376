// The ads extension and its abstract base, for content and the console.
#include "common/ads/IronSourceAdsManager.h"

#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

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
}
