#pragma once
// Turns the ad network's rewarded-video events into the callbacks of one show request. It
// answers only the events of its own show (the network's show id) and placement, so the late
// reward of an earlier video can never grant this request's reward; and it grants at most once:
// after the reward or a failure it unregisters, whatever the network still sends. A close does
// not end it: a network may deliver the reward after the close.

#include "common/ads/AdCallbacks.h"

#include "platform/core/Event.h"
#include "platform/services/AdNetwork.h"

#include <string>

namespace common {

class IronSourceVideoRewardEventAdapter {
public:
    // Reports "Requested" and registers at once.
    IronSourceVideoRewardEventAdapter(platform::AdNetwork& network, std::string placement,
                                      AdErrorAction onEventReceived, AdAction onRewarded,
                                      AdErrorAction onFailed);
    ~IronSourceVideoRewardEventAdapter() { Dispose(); }
    IronSourceVideoRewardEventAdapter(const IronSourceVideoRewardEventAdapter&) = delete;
    IronSourceVideoRewardEventAdapter& operator=(const IronSourceVideoRewardEventAdapter&) = delete;

    // The show the network answered the request with: the only one whose events count.
    void Track(platform::AdShowId showId) { _showId = showId; }

    void RegisterEvents();
    void UnregisterEvents();
    void Dispose() { UnregisterEvents(); }

    void HandleRewarded(platform::AdShowId showId, const std::string& placementName);
    void HandleShowFailed(platform::AdShowId showId, const std::string& description);
    void HandleOpened(platform::AdShowId showId);
    void HandleClosed(platform::AdShowId showId);

    bool EventsRegistered() const { return _eventsRegistered; }
    // The video is over: rewarded, failed or closed.
    bool HasEnded() const { return _finished || _closed; }
    // Rewarded or failed: no callback can come any more.
    bool HasFinished() const { return _finished; }
    platform::AdShowId ShowId() const { return _showId; }
    const std::string& Placement() const { return _placement; }

    static constexpr const char* TYPE_NAME = "IronSourceVideoRewardEventAdapter";

private:
    bool IsOwn(platform::AdShowId showId) const { return _showId != 0 && showId == _showId; }
    void Report(const char* event) const;
    // The network may have gone (its object destroyed) before its last listener.
    platform::AdNetwork* LiveNetwork() const;

    platform::AdNetwork* _network;
    std::string _placement;
    AdAction _onRewarded;
    AdErrorAction _onFailed;
    AdErrorAction _onEventReceived;
    bool _eventsRegistered = false;
    platform::AdShowId _showId = 0;
    bool _finished = false;
    bool _closed = false;
    platform::EventToken _rewardedToken = 0;
    platform::EventToken _failedToken = 0;
    platform::EventToken _openedToken = 0;
    platform::EventToken _closedToken = 0;
};

} // namespace common
