// The simulated network's outcomes are settings: content sets them, the console flips them.
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SponsorCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

namespace {

// The events are the AdNetwork interface's; the console reaches them on the network's class.
template <typename... Args>
platform::Event<Args...> platform::SimulatedAdNetwork::*
Own(platform::Event<Args...> platform::AdNetwork::*member) {
    // A pointer to an inherited member has the base class's type, even when it is named through
    // the derived class, so it would not match an event registered for SimulatedAdNetwork. This
    // cast is the standard conversion from a base member pointer to a derived one, and it accounts
    // for where the AdNetwork part sits inside the object. It relies on AdNetwork being an
    // unambiguous, non-virtual base. The argument types are deduced from the event, so one
    // template serves events with different parameters.
    return static_cast<platform::Event<Args...> platform::SimulatedAdNetwork::*>(member);
}

} // namespace

// The enumerations give AdUnit and BannerPosition values readable names, for the methods that take
// them. The instance pointer is read-only, so tools can reach the current network but not replace
// it. completeAtOnceInThisProcess is a static member: setting it affects the whole process, while
// the other settings belong to one object. Events go through Own because they are declared on
// AdNetwork, whereas SponsorCard declares onClose itself and passes it directly. A new outcome
// setting needs a property line here before content or the console can reach it by name.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::enumeration<AdUnit>("AdUnit")(value("REWARDED_VIDEO", AdUnit::REWARDED_VIDEO),
                                                value("INTERSTITIAL", AdUnit::INTERSTITIAL),
                                                value("BANNER", AdUnit::BANNER));
    registration::enumeration<BannerPosition>("BannerPosition")(value("TOP", BannerPosition::TOP),
                                                                value("BOTTOM", BannerPosition::BOTTOM));

    registration::class_<SimulatedAdNetwork>("SimulatedAdNetwork")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &SimulatedAdNetwork::instance)
        .property("completeAtOnceInThisProcess", &SimulatedAdNetwork::completeAtOnceInThisProcess)
        .property("rewardedVideoAvailable", &SimulatedAdNetwork::rewardedVideoAvailable)
        .property("interstitialAvailable", &SimulatedAdNetwork::interstitialAvailable)
        .property("loadFails", &SimulatedAdNetwork::loadFails)
        .property("playFails", &SimulatedAdNetwork::playFails)
        .property("closeBeforeReward", &SimulatedAdNetwork::closeBeforeReward)
        .property("rewardAfterClose", &SimulatedAdNetwork::rewardAfterClose)
        .property("rewardEvents", &SimulatedAdNetwork::rewardEvents)
        .property("videoSeconds", &SimulatedAdNetwork::videoSeconds)
        .property("interstitialSeconds", &SimulatedAdNetwork::interstitialSeconds)
        .property("completeAtOnce", &SimulatedAdNetwork::completeAtOnce)
        .property("pauseGameWhileShowing", &SimulatedAdNetwork::pauseGameWhileShowing)
        .property("sponsorName", &SimulatedAdNetwork::sponsorName)
        .property("sponsorLine", &SimulatedAdNetwork::sponsorLine)
        .method("Init", &SimulatedAdNetwork::Init)
        .method("SetUserId", &SimulatedAdNetwork::SetUserId)
        .method("ValidateIntegration", &SimulatedAdNetwork::ValidateIntegration)
        .method("SetAdaptersDebug", &SimulatedAdNetwork::SetAdaptersDebug)
        .method("OnApplicationPause", &SimulatedAdNetwork::OnApplicationPause)
        .method("IsRewardedVideoAvailable", &SimulatedAdNetwork::IsRewardedVideoAvailable)
        .method("ShowRewardedVideo", &SimulatedAdNetwork::ShowRewardedVideo)
        .method("IsInterstitialReady", &SimulatedAdNetwork::IsInterstitialReady)
        .method("LoadInterstitial", &SimulatedAdNetwork::LoadInterstitial)
        .method("ShowInterstitial", &SimulatedAdNetwork::ShowInterstitial)
        .method("LoadBanner", &SimulatedAdNetwork::LoadBanner)
        .method("Close", &SimulatedAdNetwork::Close)
        .method("IsInitialized", &SimulatedAdNetwork::IsInitialized)
        .method("IsShowing", &SimulatedAdNetwork::IsShowing)
        .method("ShowingId", &SimulatedAdNetwork::ShowingId)
        .method("ShowingPlacement", &SimulatedAdNetwork::ShowingPlacement)
        .method("SecondsLeft", &SimulatedAdNetwork::SecondsLeft)
        .method("RewardEarned", &SimulatedAdNetwork::RewardEarned)
        .method("AppKey", &SimulatedAdNetwork::AppKey)
        .method("UserId", &SimulatedAdNetwork::UserId)
        .method("BannerPlacement", &SimulatedAdNetwork::BannerPlacement)
        .method("IsApplicationPaused", &SimulatedAdNetwork::IsApplicationPaused)
        .method("AdaptersDebug", &SimulatedAdNetwork::AdaptersDebug)
        .method("LastShowId", &SimulatedAdNetwork::LastShowId);
    RegisterEvent<SimulatedAdNetwork>("onRewardedVideoAdOpened", Own(&AdNetwork::onRewardedVideoAdOpened));
    RegisterEvent<SimulatedAdNetwork>("onRewardedVideoAdClosed", Own(&AdNetwork::onRewardedVideoAdClosed));
    RegisterEvent<SimulatedAdNetwork>("onRewardedVideoAdRewarded",
                                      Own(&AdNetwork::onRewardedVideoAdRewarded));
    RegisterEvent<SimulatedAdNetwork>("onRewardedVideoAdShowFailed",
                                      Own(&AdNetwork::onRewardedVideoAdShowFailed));
    RegisterEvent<SimulatedAdNetwork>("onInterstitialAdLoadFailed",
                                      Own(&AdNetwork::onInterstitialAdLoadFailed));
    RegisterEvent<SimulatedAdNetwork>("onInterstitialAdShowFailed",
                                      Own(&AdNetwork::onInterstitialAdShowFailed));
    RegisterEvent<SimulatedAdNetwork>("onInterstitialAdClosed", Own(&AdNetwork::onInterstitialAdClosed));
    RegisterObjectReferences<SimulatedAdNetwork>();

    registration::class_<SponsorCard>("SponsorCard")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("countdownLabel", &SponsorCard::countdownLabel)
        .property("buttonLabel", &SponsorCard::buttonLabel)
        .property("closeButton", &SponsorCard::closeButton)
        .property("rewarded", &SponsorCard::rewarded)
        .method("CountdownText", &SponsorCard::CountdownText)
        .method("ButtonText", &SponsorCard::ButtonText);
    RegisterEvent<SponsorCard>("onClose", &SponsorCard::onClose);
    RegisterObjectReferences<SponsorCard>();
}
