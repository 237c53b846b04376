/*
 * Maps a loot area type or a card rarity to the area set for it, and draws cards from the area
 * found. The scene's manager is published through the static instance between Awake and OnDestroy.
 * A randomized area comes back here during its draw: GetTurretCardFromType calls the area, which
 * asks instance for GetRarityArea, so one draw can pass through two areas.
 */
#include "game/economy/LootAreasManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"

namespace game {

void LootAreasManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void LootAreasManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

LootAreaScriptable* LootAreasManager::GetLootArea(LootAreaType type) const {
    switch (type) {
    case LootAreaType::COMMON:
        return common;
    case LootAreaType::UNCOMMON:
        return uncommon;
    case LootAreaType::RARE:
        return rare;
    case LootAreaType::EPIC:
        return epic;
    case LootAreaType::LEGENDARY:
        return legendary;
    case LootAreaType::TURRET_BUILDER_UTILITY:
        return turretBuilderUtility;
    case LootAreaType::MERGE_SLOT_UTILITY:
        return mergeSlotUtility;
    case LootAreaType::RANDOM_1:
        return random1;
    case LootAreaType::RANDOM_2:
        return random2;
    case LootAreaType::RANDOM_3:
        return random3;
    case LootAreaType::RANDOM_4:
        return random4;
    case LootAreaType::RANDOM_5:
        return random5;
    case LootAreaType::FIREBOLT:
        return firebolt;
    }
    // No default case above, so compilers that check enum switches can point out an enumerator
    // without an area. Only a value outside the enumeration gets here.
    return nullptr;
}

LootAreaScriptable* LootAreasManager::GetRarityArea(TurretCardRarity rarity) const {
    switch (rarity) {
    case TurretCardRarity::COMMON:
        return common;
    case TurretCardRarity::UNCOMMON:
        return uncommon;
    case TurretCardRarity::RARE:
        return rare;
    case TurretCardRarity::EPIC:
        return epic;
    case TurretCardRarity::LEGENDARY:
        return legendary;
    case TurretCardRarity::UTILITY:
        // UTILITY has no single area: the two utility areas are reached by LootAreaType only.
        break;
    }
    return nullptr;
}

TurretCard* LootAreasManager::GetTurretCardFromType(LootAreaType type) const {
    const int value = static_cast<int>(type);
    // Turns away values outside the enumeration without a warning, such as 13 cast to the type; an
    // area that is not set is logged below. FIREBOLT serves as the upper bound, so a type added
    // after it yields null until this check is changed too.
    if (value < 0 || value > static_cast<int>(LootAreaType::FIREBOLT)) return nullptr;
    LootAreaScriptable* area = GetLootArea(type);
    if (area == nullptr) {
        platform::Log::Warning("loot areas on {0}: no loot area is set for type {1}", GetGameObject()->Path(),
                               value);
        return nullptr;
    }
    return area->PickCardFromArea();
}

} // namespace game
