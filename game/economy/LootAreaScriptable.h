#pragma once
// A pool of cards a chest draws from. A randomized area first draws a rarity by its percentage
// weights, then a card from the game-wide area of that rarity; a plain area draws uniformly from
// its own pool.

#include "game/battle/TurretCard.h"
#include "platform/assets/DataAsset.h"

#include <string>
#include <vector>

namespace game {

class LootAreaScriptable : public platform::DataAsset {
public:
    std::string lootAreaName;
    std::vector<TurretCard*> cardsInLootArea;
    bool hasRandomizedPool = false;
    // Rarity weights in percent, meant to add up to 100.
    float common = 0.0f;
    float uncommon = 0.0f;
    float rare = 0.0f;
    float epic = 0.0f;
    float legendary = 0.0f;

    // Null when nothing can be drawn (an empty pool, a missing rarity area); reported.
    TurretCard* PickCardFromArea() const;
    TurretCard* PickRandomizedCard() const;
    TurretCard* PickCardFromPool() const;

    // The rarity a draw r in [0, 100] selects: r <= common gives COMMON, r <= common + uncommon
    // gives UNCOMMON, and so on (a draw on a boundary goes to the lower rarity); a draw above the
    // sum of the weights gives COMMON.
    TurretCardRarity RarityForDraw(float r) const;

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
