#pragma once
// The ads extension of the application: rewarded videos and interstitials by placement. A
// rewarded request ends in at most one of its two callbacks: success (the player earned the
// reward; grant it now) or failure with the network's error text (nothing is granted).

#include "common/ads/AdCallbacks.h"
#include "common/app/AppExtension.h"

#include <string>

namespace common {

class AbstractAdsManager : public AppExtension {
public:
    virtual void ShowRewardedVideo(const std::string& p_placement, AdAction p_onRewarded,
                                   AdErrorAction p_onFailed) = 0;
    // Whether an interstitial is ready now; asks for one when not.
    virtual bool PrepareInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& p_placement, AdAction p_onClosed,
                                  AdErrorAction p_onFailed) = 0;

    RTTR_ENABLE(AppExtension)
};

} // namespace common
