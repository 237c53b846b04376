#pragma once
// Scene singleton holding the thirteen game-wide loot areas, one per LootAreaType; chests draw
// their cards through it.

#include "game/economy/LootAreaScriptable.h"
#include "game/economy/LootAreaType.h"
#include "platform/core/Component.h"

namespace game {

class LootAreasManager : public platform::Component {
public:
    LootAreasManager() {}
    static inline LootAreasManager* instance = nullptr;

    LootAreaScriptable* common = nullptr;
    LootAreaScriptable* uncommon = nullptr;
    LootAreaScriptable* rare = nullptr;
    LootAreaScriptable* epic = nullptr;
    LootAreaScriptable* legendary = nullptr;
    LootAreaScriptable* turretBuilderUtility = nullptr;
    LootAreaScriptable* mergeSlotUtility = nullptr;
    LootAreaScriptable* random1 = nullptr;
    LootAreaScriptable* random2 = nullptr;
    LootAreaScriptable* random3 = nullptr;
    LootAreaScriptable* random4 = nullptr;
    LootAreaScriptable* random5 = nullptr;
    LootAreaScriptable* firebolt = nullptr;

    // One card drawn from the area of that type; null for a value outside the enumeration or an
    // area that is not set.
    TurretCard* GetTurretCardFromType(LootAreaType type) const;
    LootAreaScriptable* GetLootArea(LootAreaType type) const;
    // The area of a card rarity (COMMON to LEGENDARY); null for UTILITY.
    LootAreaScriptable* GetRarityArea(TurretCardRarity rarity) const;

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
