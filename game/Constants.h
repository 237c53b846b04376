#pragma once
// Keys of the saved game in the preference store, and the game-wide constants. A key marked
// "prefix" is followed directly by a number (card id, slot order id) or by a shop item's name:
// the level of card 7 lives under "turret_card_level_7".

namespace game {

struct Constants {
    // The instant of the last save, as the decimal text of an encoded 64-bit time (SavedTime).
    static constexpr const char* SAVE_TIME = "application_end_time";
    static constexpr const char* SAVE_PREMIUM_CURRENCY = "premium_currency";
    static constexpr const char* SAVE_SOFT_CURRENCY = "soft_currency";
    static constexpr const char* SAVE_GOLD_CURRENCY = "gold_currency";
    static constexpr const char* SAVE_CARD_COUNT = "turret_card_count_"; // prefix + card id
    static constexpr const char* SELECTED_TURRETS = "selected_turrets";  // "1;5;9;"
    static constexpr const char* SAVE_CARD_LEVEL = "turret_card_level_"; // prefix + card id
    static constexpr const char* WORLD_LEVEL_COUNT = "world_level";
    static constexpr const char* LEVEL_STAGE_COUNT = "level_stage";
    static constexpr const char* BUY_TURRET_COST = "buy_turret_cost";
    static constexpr const char* BUY_TURRET_MERGE_LEVEL = "buy_turret_merge_level";
    // Remaining boost time as decimal text of whole seconds.
    static constexpr const char* DOUBLE_DAMAGE_REMAINING_SECS = "double_damage_remaining_secs";
    static constexpr const char* DOUBLE_DAMAGE_AD_REWARD_PROGRESS = "double_damage_ad_reward_progress";
    static constexpr const char* DOUBLE_GOLD_REMAINING_SECS = "double_gold_remaining_secs";
    static constexpr const char* DOUBLE_GOLD_AD_REWARD_PROGRESS = "double_gold_ad_reward_progress";
    static constexpr const char* IS_NODE_LOCKED = "locked_node_";          // prefix + orderId
    static constexpr const char* IN_GAME_TURRET_ID = "turret_id_at_node_"; // prefix + orderId
    static constexpr const char* IN_GAME_TURRET_MERGE_LEVEL =
        "turret_merge_level_at_node_";                                             // prefix + orderId
    static constexpr const char* SHOP_ITEM_AD_COOLDOWN = "shop_item_ad_cooldown_"; // prefix + item name
    static constexpr const char* TUTORIAL_STEP = "tutorial_step";
    // Read by the level-select buttons; nothing writes it, so every save drops it.
    static constexpr const char* LEVEL_REACHED = "levelReached";

    // Rewarded-video placements.
    static constexpr const char* PLACEMENT_ID_FOR_DOUBLE_DAMAGE = "rewarded_1";
    static constexpr const char* PLACEMENT_ID_FOR_DOUBLE_GOLD = "rewarded_2";
    static constexpr const char* PLACEMENT_ID_FOR_FREE_CHEST = "rewarded_3";
    static constexpr const char* PLACEMENT_ID_FOR_FREE_PREMIUM_CURRENCY = "rewarded_4";
    static constexpr const char* PLACEMENT_ID_FOR_DOUBLE_GOLD_AFTER_RETURN = "rewarded_5";

    static constexpr int TURRET_RANGE_CONSTANT = 100;
    static constexpr int TURRET_FIRE_RATE_CONSTANT = 12;
};

} // namespace game
