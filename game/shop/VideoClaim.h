#pragma once
// One rewarded-video claim at a time for one reward (a free chest, free gems). A tap while a
// video for the same reward is still on its way is dropped, and a request pays at most once, so
// two overlapping requests never grant twice. A video closed before its end brings neither
// callback; the network's closed event ends the request then, so the next tap works again. A
// reward reported after the closed event still counts for the video it belongs to.
//
// The callbacks never run after the owner is gone: the claim dies with its owner and tells the
// pending callbacks so.

#include "common/ads/AdCallbacks.h"
#include "platform/core/Event.h"

#include <memory>
#include <string>

namespace platform {
class AdNetwork;
}

namespace game {

class VideoClaim {
public:
    VideoClaim() = default;
    ~VideoClaim();
    VideoClaim(const VideoClaim&) = delete;
    VideoClaim& operator=(const VideoClaim&) = delete;

    // Asks AdManager for a video of the placement. False (and nothing asked) while an earlier
    // request of this claim is in flight.
    bool Request(const std::string& placementId, common::AdAction onRewarded, common::AdErrorAction onFailed);
    bool InFlight() const;

private:
    struct Pending;
    struct Shared;
    void Unhook();

    std::shared_ptr<Shared> shared;
};

} // namespace game
