/*
 * Carries one interstitial request from show to outcome. The constructor subscribes to three
 * network events, Track then names the show to listen for, and the first close or failure sets
 * _finished, unsubscribes and calls the matching callback. The optional onEventReceived callback
 * is told of each stage by name, ahead of the final callback.
 */
#include "common/ads/IronSourceInterstitialEventAdapter.h"

#include "platform/core/Log.h"

#include <utility>

using platform::AdShowId;
using platform::Log;

namespace common {

IronSourceInterstitialEventAdapter::IronSourceInterstitialEventAdapter(platform::AdNetwork& network,
                                                                       AdErrorAction onEventReceived,
                                                                       AdAction onClosed,
                                                                       AdErrorAction onFailed)
    : _network(&network), _onRewarded(std::move(onClosed)), _onFailed(std::move(onFailed)),
      _onEventReceived(std::move(onEventReceived)) {
    Report("Requested");
    RegisterEvents();
}

// Compares addresses without touching the stored network, which may already be destroyed; null
// means there is nothing to subscribe to or unsubscribe from.
platform::AdNetwork* IronSourceInterstitialEventAdapter::LiveNetwork() const {
    return platform::AdNetwork::Current() == _network ? _network : nullptr;
}

void IronSourceInterstitialEventAdapter::Report(const char* event) const {
    if (_onEventReceived) _onEventReceived(event);
}

// Does nothing when already subscribed, which would lose the first tokens, or when finished, so an
// answered request cannot be revived. The handlers capture this, so they must be removed before
// the adapter dies; the destructor does that.
void IronSourceInterstitialEventAdapter::RegisterEvents() {
    if (_eventsRegistered || _finished) return;
    platform::AdNetwork* network = LiveNetwork();
    if (network == nullptr) return;
    _loadFailedToken = network->onInterstitialAdLoadFailed.Subscribe(
        [this](const std::string& description) { HandleLoadFailed(description); });
    _showFailedToken = network->onInterstitialAdShowFailed.Subscribe(
        [this](AdShowId id, const std::string& description) { HandleShowFailed(id, description); });
    _closedToken = network->onInterstitialAdClosed.Subscribe([this](AdShowId id) { HandleClosed(id); });
    _eventsRegistered = true;
}

void IronSourceInterstitialEventAdapter::UnregisterEvents() {
    if (!_eventsRegistered) return;
    if (platform::AdNetwork* network = LiveNetwork()) {
        network->onInterstitialAdLoadFailed.Unsubscribe(_loadFailedToken);
        network->onInterstitialAdShowFailed.Unsubscribe(_showFailedToken);
        network->onInterstitialAdClosed.Unsubscribe(_closedToken);
    }
    // Cleared even when the network has gone, because the tokens mean nothing without it.
    _eventsRegistered = false;
}

void IronSourceInterstitialEventAdapter::Fail(const std::string& description) {
    _finished = true;
    Report("Failed");
    // The callback is moved to a local because it may start another request, which destroys this
    // adapter while the call is still running.
    AdErrorAction onFailed = std::move(_onFailed);
    UnregisterEvents();
    Log::Info("Interstitial failed: {0} {1}", description, TYPE_NAME);
    if (onFailed) onFailed(description);
}

void IronSourceInterstitialEventAdapter::HandleLoadFailed(const std::string& description) {
    if (!_finished) Fail(description);
}

void IronSourceInterstitialEventAdapter::HandleShowFailed(AdShowId showId, const std::string& description) {
    // An id of 0 means Track has not run yet, so nothing matches. An adapter tracking show 7
    // ignores a failure of show 6.
    if (_showId != 0 && showId == _showId && !_finished) Fail(description);
}

void IronSourceInterstitialEventAdapter::HandleClosed(AdShowId showId) {
    if (_showId == 0 || showId != _showId || _finished) return;
    _finished = true;
    Report("Closed");
    AdAction onClosed = std::move(_onRewarded);
    UnregisterEvents();
    Log::Info("Interstitial ad closed. {0}", TYPE_NAME);
    if (onClosed) onClosed();
}

} // namespace common
