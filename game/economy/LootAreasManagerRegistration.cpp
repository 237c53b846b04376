/*
 * Exposes the loot areas manager to RTTR, with one writable property per area and the draw by type
 * as its only method.
 */
#include "game/battle/TurretCard.h"
#include "game/economy/LootAreaScriptable.h"
#include "game/economy/LootAreasManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The properties hold pointers, so assigning one makes the manager use another area and leaves the
// old area itself unchanged. instance is read-only here because Awake and OnDestroy maintain it.
// GetLootArea and GetRarityArea are left to C++ callers; reflective code can read the area
// properties instead.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LootAreasManager;

    registration::class_<LootAreasManager>("LootAreasManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &LootAreasManager::instance)
        .property("common", &LootAreasManager::common)
        .property("uncommon", &LootAreasManager::uncommon)
        .property("rare", &LootAreasManager::rare)
        .property("epic", &LootAreasManager::epic)
        .property("legendary", &LootAreasManager::legendary)
        .property("turretBuilderUtility", &LootAreasManager::turretBuilderUtility)
        .property("mergeSlotUtility", &LootAreasManager::mergeSlotUtility)
        .property("random1", &LootAreasManager::random1)
        .property("random2", &LootAreasManager::random2)
        .property("random3", &LootAreasManager::random3)
        .property("random4", &LootAreasManager::random4)
        .property("random5", &LootAreasManager::random5)
        .property("firebolt", &LootAreasManager::firebolt)
        .method("GetTurretCardFromType", &LootAreasManager::GetTurretCardFromType);
    platform::RegisterObjectReferences<LootAreasManager>();
}
