/*
 * Draws one card from a loot area, either straight from its own pool or by first drawing a rarity
 * and then going through LootAreasManager to the area of that rarity. The second path needs the
 * manager's instance to be set, and it ends in the pool of the rarity area, not in this one's.
 * Each failed step logs a warning and yields null, so callers must check the result.
 */
#include "game/economy/LootAreaScriptable.h"

#include "game/economy/LootAreasManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/EnumName.h"

namespace game {

TurretCard* LootAreaScriptable::PickCardFromArea() const {
    return hasRandomizedPool ? PickRandomizedCard() : PickCardFromPool();
}

TurretCardRarity LootAreaScriptable::RarityForDraw(float r) const {
    // The order of the entries decides which stretch of 0 to 100 each rarity owns. With weights
    // 60, 25, 10, 4 and 1, a draw of 85 leaves 25 after COMMON and 0 after UNCOMMON, so it gives
    // UNCOMMON; 85.5 leaves 0.5 and goes on to RARE.
    const std::pair<float, TurretCardRarity> weights[] = {{common, TurretCardRarity::COMMON},
                                                          {uncommon, TurretCardRarity::UNCOMMON},
                                                          {rare, TurretCardRarity::RARE},
                                                          {epic, TurretCardRarity::EPIC},
                                                          {legendary, TurretCardRarity::LEGENDARY}};
    for (const auto& [weight, rarity] : weights) {
        r -= weight;
        if (r <= 0.0f) return rarity;
    }
    // Reached when the weights add up to less than the draw: with a sum of 90, a draw of 95 still
    // has 5 left here.
    return TurretCardRarity::COMMON;
}

TurretCard* LootAreaScriptable::PickRandomizedCard() const {
    const TurretCardRarity rarity = RarityForDraw(platform::Random::Range(0.0f, 100.0f));
    const LootAreasManager* areas = LootAreasManager::instance;
    if (areas == nullptr) {
        platform::Log::Warning("loot area {0}: no LootAreasManager in the scene to draw a card from",
                               lootAreaName);
        return nullptr;
    }
    const LootAreaScriptable* area = areas->GetRarityArea(rarity);
    if (area == nullptr) {
        platform::Log::Warning("loot area {0}: the loot areas have no area for rarity {1}", lootAreaName,
                               platform::EnumName(rarity));
        return nullptr;
    }
    // A randomized rarity area would draw a rarity again, and again, without end.
    if (area->hasRandomizedPool) {
        platform::Log::Warning("loot area {0}: the rarity area {1} is randomized; drawing from its pool",
                               lootAreaName, area->lootAreaName);
        return area->PickCardFromPool();
    }
    return area->PickCardFromArea();
}

TurretCard* LootAreaScriptable::PickCardFromPool() const {
    if (cardsInLootArea.empty()) {
        platform::Log::Warning("loot area {0} ({1}): its pool is empty, no card drawn", lootAreaName,
                               AssetPath());
        return nullptr;
    }
    // The index must stay below the size, so this relies on Range leaving out its upper bound:
    // four cards allow 0 to 3. The empty pool has to be turned away first, as it has no valid
    // index. Nothing is removed, so the same card can be drawn again.
    const int index = platform::Random::Range(0, static_cast<int>(cardsInLootArea.size()));
    return cardsInLootArea[static_cast<std::size_t>(index)];
}

} // namespace game
