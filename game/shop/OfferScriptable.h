#pragma once
// A featured offer of the shop: one chest, dressed with a background of its own. Buying it pays
// the chest's price in the chest's currency and opens the chest.

#include "platform/assets/DataAsset.h"

#include <string>

namespace game {

class ChestScriptable;

class SpecialOfferScriptable : public platform::DataAsset {
public:
    SpecialOfferScriptable() {}
    // The chest it grants. Never the free (ad-claimable) chest and never one that costs nothing:
    // the content reader refuses such an offer, as it would be a free chest without a cooldown.
    ChestScriptable* chest = nullptr;
    std::string specialOfferBackground; // sprite
    bool isBigItem = false;

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
