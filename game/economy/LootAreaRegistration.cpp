// A chest's loot line and the game-wide loot area it draws from.
#include "game/economy/LootArea.h"

#include <rttr/registration>

// Each enumerator is listed by hand, so a new one has no name in reflection until it gets a value
// entry here; "RARE" maps to 2 and back. as_object makes both constructors yield a LootArea held
// by value inside the variant, with nothing to delete. The constructor taking a pair is not
// registered, so reflective code passes the count and the type as two arguments.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;

    registration::enumeration<LootAreaType>("LootAreaType")(
        value("COMMON", LootAreaType::COMMON), value("UNCOMMON", LootAreaType::UNCOMMON),
        value("RARE", LootAreaType::RARE), value("EPIC", LootAreaType::EPIC),
        value("LEGENDARY", LootAreaType::LEGENDARY),
        value("TURRET_BUILDER_UTILITY", LootAreaType::TURRET_BUILDER_UTILITY),
        value("MERGE_SLOT_UTILITY", LootAreaType::MERGE_SLOT_UTILITY),
        value("RANDOM_1", LootAreaType::RANDOM_1), value("RANDOM_2", LootAreaType::RANDOM_2),
        value("RANDOM_3", LootAreaType::RANDOM_3), value("RANDOM_4", LootAreaType::RANDOM_4),
        value("RANDOM_5", LootAreaType::RANDOM_5), value("FIREBOLT", LootAreaType::FIREBOLT));
    registration::class_<LootArea>("LootArea")
        .constructor<>()(policy::ctor::as_object)
        .constructor<int, LootAreaType>()(policy::ctor::as_object)
        .property("_cardsCount", &LootArea::_cardsCount)
        .property("_type", &LootArea::_type)
        .method("GetCardCount", &LootArea::GetCardCount)
        .method("GetLootAreaType", &LootArea::GetLootAreaType);
}
