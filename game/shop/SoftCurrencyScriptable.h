#pragma once
// A pack of soft currency in the shop, always paid in premium currency.

#include "game/economy/CurrencyType.h"
#include "platform/assets/DataAsset.h"

#include <string>

namespace game {

class SoftCurrencyScriptable : public platform::DataAsset {
public:
    SoftCurrencyScriptable() {}
    int softCurrencyId = 0;
    std::string softCurrencyName;
    std::string softCurrencyImage; // sprite
    bool isBigItem = false;
    // Kept for the content's sake; packs are paid in premium currency whatever it says.
    CurrencyType currencyTypeCost = CurrencyType::PREMIUM;
    int cost = 0;
    int amount = 0;

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
