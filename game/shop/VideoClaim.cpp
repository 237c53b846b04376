/*
 * Runs one rewarded-video request at a time and makes sure its outcome is reported at most once.
 * Request creates a Pending and hands it to the ad callbacks and the closed hook, which reach the
 * claim's Shared state only through a weak pointer. The claim is free again once the request
 * finishes or its video closes.
 */
#include "game/shop/VideoClaim.h"

#include "game/AdManager.h"

#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"

namespace game {

struct VideoClaim::Pending {
    bool done = false;
};

struct VideoClaim::Shared {
    bool ownerAlive = true;
    std::shared_ptr<Pending> current;
    platform::AdNetwork* hookedNetwork = nullptr;
    platform::EventToken closedHook = 0;
};

// A claim that never made a request has no shared state and nothing to unhook.
VideoClaim::~VideoClaim() {
    if (!shared) return;
    shared->ownerAlive = false;
    shared->current.reset();
    Unhook();
}

bool VideoClaim::InFlight() const {
    return shared && shared->current && !shared->current->done;
}

// Unsubscribes only while the hooked network is still the current one, since the stored pointer
// may be stale otherwise.
void VideoClaim::Unhook() {
    if (shared->hookedNetwork != nullptr && platform::AdNetwork::Current() == shared->hookedNetwork)
        shared->hookedNetwork->onRewardedVideoAdClosed.Unsubscribe(shared->closedHook);
    shared->hookedNetwork = nullptr;
    shared->closedHook = 0;
}

bool VideoClaim::Request(const std::string& placementId, common::AdAction onRewarded,
                         common::AdErrorAction onFailed) {
    if (!shared) shared = std::make_shared<Shared>();
    if (InFlight()) {
        platform::Log::Info("rewarded video {0}: a request is already on its way; tap ignored", placementId);
        return false;
    }
    auto pending = std::make_shared<Pending>();
    shared->current = pending;
    Unhook();
    if (platform::AdNetwork* network = platform::AdNetwork::Current()) {
        // Only one video shows at a time, so the next closed video is the one asked for here.
        std::weak_ptr<Shared> weak = shared;
        shared->hookedNetwork = network;
        shared->closedHook = network->onRewardedVideoAdClosed.Subscribe([weak, pending](platform::AdShowId) {
            // Leaves done unset, so a reward reported after the close still passes finish.
            if (auto s = weak.lock(); s && s->current == pending) s->current.reset();
        });
    }
    std::weak_ptr<Shared> weak = shared;
    auto finish = [weak, pending]() -> bool {
        auto s = weak.lock();
        if (!s || !s->ownerAlive || pending->done) return false;
        pending->done = true;
        // A late result of an older request must not free the slot a newer one holds.
        if (s->current == pending) s->current.reset();
        return true;
    };
    // The failure is reported before Request returns, and the result is still true: false means
    // only a dropped tap.
    if (AdManager::instance == nullptr) {
        finish();
        platform::Log::Warning("rewarded video {0}: {1}", placementId, AdManager::ADS_UNAVAILABLE);
        if (onFailed) onFailed(AdManager::ADS_UNAVAILABLE);
        return true;
    }
    AdManager::instance->RunAdWithPlacementId(
        placementId,
        [finish, onRewarded = std::move(onRewarded)] {
            if (finish() && onRewarded) onRewarded();
        },
        [finish, onFailed = std::move(onFailed)](const std::string& error) {
            if (finish() && onFailed) onFailed(error);
        });
    return true;
}

} // namespace game
