#pragma once
// Turns the ad network's interstitial events into the callbacks of one show request: closed
// (success) or failed. Like the video adapter it answers only its own show, and ends at the first
// of the two.

#include "common/ads/AdCallbacks.h"

#include "platform/core/Event.h"
#include "platform/services/AdNetwork.h"

#include <string>

namespace common {

class IronSourceInterstitialEventAdapter {
public:
    IronSourceInterstitialEventAdapter(platform::AdNetwork& network, AdErrorAction onEventReceived,
                                       AdAction onClosed, AdErrorAction onFailed);
    ~IronSourceInterstitialEventAdapter() { Dispose(); }
    IronSourceInterstitialEventAdapter(const IronSourceInterstitialEventAdapter&) = delete;
    IronSourceInterstitialEventAdapter& operator=(const IronSourceInterstitialEventAdapter&) = delete;

    void Track(platform::AdShowId showId) { _showId = showId; }

    void RegisterEvents();
    void UnregisterEvents();
    void Dispose() { UnregisterEvents(); }

    // Load failures belong to no show: they end the request that waits for an interstitial.
    void HandleLoadFailed(const std::string& description);
    void HandleShowFailed(platform::AdShowId showId, const std::string& description);
    void HandleClosed(platform::AdShowId showId);

    bool EventsRegistered() const { return _eventsRegistered; }
    bool HasFinished() const { return _finished; }

    static constexpr const char* TYPE_NAME = "IronSourceInterstitialEventAdapter";

private:
    void Fail(const std::string& description);
    void Report(const char* event) const;
    platform::AdNetwork* LiveNetwork() const;

    platform::AdNetwork* _network;
    AdAction _onRewarded; // the closed callback
    AdErrorAction _onFailed;
    AdErrorAction _onEventReceived;
    bool _eventsRegistered = false;
    platform::AdShowId _showId = 0;
    bool _finished = false;
    platform::EventToken _loadFailedToken = 0;
    platform::EventToken _showFailedToken = 0;
    platform::EventToken _closedToken = 0;
};

} // namespace common
