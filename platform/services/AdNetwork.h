#pragma once
// The ad network the game's ads extension talks to: initialisation, rewarded videos,
// interstitials, banners and the network's result events. One network is installed at a time
// (the simulated network on the desktop, a scripted one in tests); without one there are no ads.
//
// Every show gets an id of its own, and every event of that show carries it, so that a listener
// can tell the events of its own video from those of an earlier or later one. Events are raised
// on the main thread and never from inside the call that asked for the show: a caller always has
// the id before the first event of its show arrives.

#include "platform/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using AdShowId = std::uint64_t;

enum class AdUnit { REWARDED_VIDEO, INTERSTITIAL, BANNER };
enum class BannerPosition { TOP, BOTTOM };

class AdNetwork {
public:
    virtual ~AdNetwork();

    // The installed network, or null. Installing replaces the previous one; uninstalling only
    // clears the current network if it is that one.
    static AdNetwork* Current() { return current; }
    static void Install(AdNetwork* network) { current = network; }
    static void Uninstall(AdNetwork* network) {
        if (current == network) current = nullptr;
    }

    // An empty list of units initialises all of them.
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual AdShowId ShowRewardedVideo(const std::string& placement) = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual AdShowId ShowInterstitial(const std::string& placement) = 0;

    virtual void LoadBanner(BannerPosition position, const std::string& placement) = 0;

    Event<AdShowId> onRewardedVideoAdOpened;
    Event<AdShowId> onRewardedVideoAdClosed;
    Event<AdShowId, std::string> onRewardedVideoAdRewarded;   // the placement's name
    Event<AdShowId, std::string> onRewardedVideoAdShowFailed; // the error description
    Event<std::string> onInterstitialAdLoadFailed;            // the error description
    Event<AdShowId, std::string> onInterstitialAdShowFailed;  // the error description
    Event<AdShowId> onInterstitialAdClosed;

private:
    static inline AdNetwork* current = nullptr;
};

} // namespace platform
