/*
 * Follows one rewarded video by its show id and placement. Two flags hold its state: _finished,
 * set by a reward or a failure, ends the request and unsubscribes, while _closed only records that
 * the video left the screen. The manager reads both through HasEnded to decide when the adapter
 * can go. Whichever of reward and failure arrives first wins, and the other is then ignored.
 */
#include "common/ads/IronSourceVideoRewardEventAdapter.h"

#include "platform/core/Log.h"

#include <utility>

using platform::AdShowId;
using platform::Log;

namespace common {

IronSourceVideoRewardEventAdapter::IronSourceVideoRewardEventAdapter(platform::AdNetwork& network,
                                                                     std::string placement,
                                                                     AdErrorAction onEventReceived,
                                                                     AdAction onRewarded,
                                                                     AdErrorAction onFailed)
    : _network(&network), _placement(std::move(placement)), _onRewarded(std::move(onRewarded)),
      _onFailed(std::move(onFailed)), _onEventReceived(std::move(onEventReceived)) {
    Report("Requested");
    RegisterEvents();
}

// Checks the stored address against the current network before anyone dereferences it.
platform::AdNetwork* IronSourceVideoRewardEventAdapter::LiveNetwork() const {
    return platform::AdNetwork::Current() == _network ? _network : nullptr;
}

void IronSourceVideoRewardEventAdapter::Report(const char* event) const {
    if (_onEventReceived) _onEventReceived(event);
}

void IronSourceVideoRewardEventAdapter::RegisterEvents() {
    // A finished adapter stays unsubscribed for good, and a second call while subscribed would
    // overwrite the tokens and leave the first handlers with no way to be removed.
    if (_eventsRegistered || _finished) return;
    platform::AdNetwork* network = LiveNetwork();
    if (network == nullptr) return;
    _rewardedToken = network->onRewardedVideoAdRewarded.Subscribe(
        [this](AdShowId id, const std::string& placement) { HandleRewarded(id, placement); });
    _failedToken = network->onRewardedVideoAdShowFailed.Subscribe(
        [this](AdShowId id, const std::string& description) { HandleShowFailed(id, description); });
    _openedToken = network->onRewardedVideoAdOpened.Subscribe([this](AdShowId id) { HandleOpened(id); });
    _closedToken = network->onRewardedVideoAdClosed.Subscribe([this](AdShowId id) { HandleClosed(id); });
    _eventsRegistered = true;
}

void IronSourceVideoRewardEventAdapter::UnregisterEvents() {
    if (!_eventsRegistered) return;
    if (platform::AdNetwork* network = LiveNetwork()) {
        network->onRewardedVideoAdRewarded.Unsubscribe(_rewardedToken);
        network->onRewardedVideoAdShowFailed.Unsubscribe(_failedToken);
        network->onRewardedVideoAdOpened.Unsubscribe(_openedToken);
        network->onRewardedVideoAdClosed.Unsubscribe(_closedToken);
    }
    // Without a live network there is nothing to unsubscribe from, but the flag is still cleared
    // so that a later Dispose returns at once.
    _eventsRegistered = false;
}

// The callbacks come last: they may start the next request, which may dispose of this adapter.
void IronSourceVideoRewardEventAdapter::HandleRewarded(AdShowId showId, const std::string& placementName) {
    // All three tests must pass: for a request tracking show 7 at placement "shop", a reward for
    // show 6, or for show 7 at another placement, changes nothing.
    if (!IsOwn(showId) || placementName != _placement || _finished) return;
    // Set before any outside code runs, so an event raised from within a callback finds the
    // request already answered.
    _finished = true;
    Report("Rewarded");
    AdAction onRewarded = std::move(_onRewarded);
    UnregisterEvents();
    Log::Info("Video reward succeeded: {0} {1}", placementName, TYPE_NAME);
    if (onRewarded) onRewarded();
}

void IronSourceVideoRewardEventAdapter::HandleShowFailed(AdShowId showId, const std::string& description) {
    if (!IsOwn(showId) || _finished) return;
    _finished = true;
    Report("Failed");
    // Taken out of the member first: once the callback runs this adapter may be gone, but the
    // local keeps the function alive until it returns.
    AdErrorAction onFailed = std::move(_onFailed);
    UnregisterEvents();
    Log::Info("Video reward failed: {0} {1}", description, TYPE_NAME);
    if (onFailed) onFailed(description);
}

void IronSourceVideoRewardEventAdapter::HandleOpened(AdShowId showId) {
    if (IsOwn(showId)) Report("Opened");
}

// Leaves _finished unset and the subscriptions in place, so for show 7 a close followed by a
// reward still calls onRewarded. HasEnded does turn true, which lets the manager release the
// adapter at its next rewarded request.
void IronSourceVideoRewardEventAdapter::HandleClosed(AdShowId showId) {
    if (!IsOwn(showId)) return;
    _closed = true;
    Report("Closed");
}

} // namespace common
