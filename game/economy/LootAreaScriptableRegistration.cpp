/*
 * Makes the loot area asset known to RTTR, so that its pool, its rarity weights and its draw
 * methods can be reached by name.
 */
#include "game/battle/TurretCard.h"
#include "game/economy/LootAreaScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// RarityForDraw is not registered and can be called from C++ only. A draw that fails still returns
// a valid variant, one that holds a null TurretCard pointer, so reflective callers must test the
// pointer and not just the variant.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::LootAreaScriptable;

    registration::class_<LootAreaScriptable>("LootAreaScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("lootAreaName", &LootAreaScriptable::lootAreaName)
        .property("cardsInLootArea", &LootAreaScriptable::cardsInLootArea)
        .property("hasRandomizedPool", &LootAreaScriptable::hasRandomizedPool)
        .property("common", &LootAreaScriptable::common)
        .property("uncommon", &LootAreaScriptable::uncommon)
        .property("rare", &LootAreaScriptable::rare)
        .property("epic", &LootAreaScriptable::epic)
        .property("legendary", &LootAreaScriptable::legendary)
        .method("PickCardFromArea", &LootAreaScriptable::PickCardFromArea)
        .method("PickRandomizedCard", &LootAreaScriptable::PickRandomizedCard)
        .method("PickCardFromPool", &LootAreaScriptable::PickCardFromPool);
    platform::RegisterAssetReferences<LootAreaScriptable>();
}
