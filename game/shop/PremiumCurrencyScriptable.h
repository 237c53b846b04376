#pragma once
// A pack of premium currency in the shop. Only the ad-claimable pack can be had in this build:
// the others would be paid with real money, and the desktop has no payment service.

#include "platform/assets/DataAsset.h"

#include <string>

namespace game {

class PremiumCurrencyScriptable : public platform::DataAsset {
public:
    PremiumCurrencyScriptable() {}
    int premiumCurrencyId = 0;
    // Also the key of the saved cooldown of an ad-claimable pack.
    std::string premiumCurrencyName;
    std::string premiumCurrencyCardBg; // sprite
    std::string premiumCurrencyImage;  // sprite
    int amount = 0;
    bool isBigItem = false;
    bool obtainViaAd = false;
    int adCooldown = 0; // seconds

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
