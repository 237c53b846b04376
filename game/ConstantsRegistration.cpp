// The saved game's keys and the game-wide constants, read by the console as Constants.SAVE_TIME.
#include "game/Constants.h"

#include <rttr/registration>
#include <string>

namespace {

// Keys read as texts, not as the character pointers they are stored as.
template <const char* const* Key> std::string KeyText() {
    // The template argument is the address of the constant, so each key gets its own getter
    // without arguments, which is what a read-only property needs. One dereference gives the
    // character pointer, and the return copies its text: KeyText<&Constants::SAVE_TIME>() returns
    // "application_end_time". The key must not be null, because a std::string cannot be built from
    // a null pointer.
    return *Key;
}

} // namespace

// The property names are written out by hand, so a constant added to or renamed in Constants has
// to be changed here as well. Prefix keys are given bare: IS_NODE_LOCKED reads as "locked_node_",
// and the reader appends the order id to get a full key such as "locked_node_3". The two integers
// are bound by address and need no getter, so TURRET_RANGE_CONSTANT reads as the number 100.
RTTR_REGISTRATION {
    using game::Constants;
    rttr::registration::class_<Constants>("Constants")
        .property_readonly("SAVE_TIME", &KeyText<&Constants::SAVE_TIME>)
        .property_readonly("SAVE_PREMIUM_CURRENCY", &KeyText<&Constants::SAVE_PREMIUM_CURRENCY>)
        .property_readonly("SAVE_SOFT_CURRENCY", &KeyText<&Constants::SAVE_SOFT_CURRENCY>)
        .property_readonly("SAVE_GOLD_CURRENCY", &KeyText<&Constants::SAVE_GOLD_CURRENCY>)
        .property_readonly("SAVE_CARD_COUNT", &KeyText<&Constants::SAVE_CARD_COUNT>)
        .property_readonly("SELECTED_TURRETS", &KeyText<&Constants::SELECTED_TURRETS>)
        .property_readonly("SAVE_CARD_LEVEL", &KeyText<&Constants::SAVE_CARD_LEVEL>)
        .property_readonly("WORLD_LEVEL_COUNT", &KeyText<&Constants::WORLD_LEVEL_COUNT>)
        .property_readonly("LEVEL_STAGE_COUNT", &KeyText<&Constants::LEVEL_STAGE_COUNT>)
        .property_readonly("BUY_TURRET_COST", &KeyText<&Constants::BUY_TURRET_COST>)
        .property_readonly("BUY_TURRET_MERGE_LEVEL", &KeyText<&Constants::BUY_TURRET_MERGE_LEVEL>)
        .property_readonly("DOUBLE_DAMAGE_REMAINING_SECS", &KeyText<&Constants::DOUBLE_DAMAGE_REMAINING_SECS>)
        .property_readonly("DOUBLE_DAMAGE_AD_REWARD_PROGRESS",
                           &KeyText<&Constants::DOUBLE_DAMAGE_AD_REWARD_PROGRESS>)
        .property_readonly("DOUBLE_GOLD_REMAINING_SECS", &KeyText<&Constants::DOUBLE_GOLD_REMAINING_SECS>)
        .property_readonly("DOUBLE_GOLD_AD_REWARD_PROGRESS",
                           &KeyText<&Constants::DOUBLE_GOLD_AD_REWARD_PROGRESS>)
        .property_readonly("IS_NODE_LOCKED", &KeyText<&Constants::IS_NODE_LOCKED>)
        .property_readonly("IN_GAME_TURRET_ID", &KeyText<&Constants::IN_GAME_TURRET_ID>)
        .property_readonly("IN_GAME_TURRET_MERGE_LEVEL", &KeyText<&Constants::IN_GAME_TURRET_MERGE_LEVEL>)
        .property_readonly("SHOP_ITEM_AD_COOLDOWN", &KeyText<&Constants::SHOP_ITEM_AD_COOLDOWN>)
        .property_readonly("TUTORIAL_STEP", &KeyText<&Constants::TUTORIAL_STEP>)
        .property_readonly("LEVEL_REACHED", &KeyText<&Constants::LEVEL_REACHED>)
        .property_readonly("PLACEMENT_ID_FOR_DOUBLE_DAMAGE",
                           &KeyText<&Constants::PLACEMENT_ID_FOR_DOUBLE_DAMAGE>)
        .property_readonly("PLACEMENT_ID_FOR_DOUBLE_GOLD", &KeyText<&Constants::PLACEMENT_ID_FOR_DOUBLE_GOLD>)
        .property_readonly("PLACEMENT_ID_FOR_FREE_CHEST", &KeyText<&Constants::PLACEMENT_ID_FOR_FREE_CHEST>)
        .property_readonly("PLACEMENT_ID_FOR_FREE_PREMIUM_CURRENCY",
                           &KeyText<&Constants::PLACEMENT_ID_FOR_FREE_PREMIUM_CURRENCY>)
        .property_readonly("PLACEMENT_ID_FOR_DOUBLE_GOLD_AFTER_RETURN",
                           &KeyText<&Constants::PLACEMENT_ID_FOR_DOUBLE_GOLD_AFTER_RETURN>)
        .property_readonly("TURRET_RANGE_CONSTANT", &Constants::TURRET_RANGE_CONSTANT)
        .property_readonly("TURRET_FIRE_RATE_CONSTANT", &Constants::TURRET_FIRE_RATE_CONSTANT);
}
