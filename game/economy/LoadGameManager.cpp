/*
 * Reads the saved game out of the player preferences, one value per getter. A getter builds its
 * key, takes a default when the key is absent, and numbers then pass through Clamped, so callers
 * receive a usable number even from a damaged save. Times are stored as decimal text because they
 * need 64 bits, and take the extra parsing step in ReadInt64Text. Nothing is cached or written
 * back: a correction affects the returned value only, so a bad entry logs its warning again at
 * each read until a save replaces it.
 */
#include "game/economy/LoadGameManager.h"

#include "game/Constants.h"
#include "game/economy/SavedTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

platform::PreferenceStore& Prefs() {
    return platform::PlayerPrefs::Get();
}

// The number follows the prefix with no separator: prefix "P" and number 12 give "P12". A value is
// found only if it was stored under exactly this form.
std::string KeyOf(const char* prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

// A store written by an older or modified game can hold any number. Each value is brought into the
// range the game can work with, so that no later arithmetic overflows and no loop runs for hours.
template <typename T> T Clamped(const std::string& key, T value, T low, T high) {
    // std::clamp requires low to be no greater than high; otherwise its behaviour is undefined.
    // Both bounds are included, so with a range starting at 1 a stored 0 comes back as 1 and a
    // stored 1 passes unchanged.
    const T clamped = std::clamp(value, low, high);
    if (clamped != value)
        platform::Log::Warning("saved game {0}: key \"{1}\" holds {2}, outside {3} to {4}; reading {5}",
                               Prefs().File().string(), key, value, low, high, clamped);
    return clamped;
}

// The default goes through the clamp as well, so it has to lie within low and high; otherwise a
// new game would get a different value and log a warning about a key it does not have.
int ReadInt(const std::string& key, int defaultValue, int low, int high) {
    return Clamped(key, Prefs().GetInt(key, defaultValue), low, high);
}

// Decimal texts written by the save; anything else is a damaged or foreign save.
std::int64_t ReadInt64Text(const char* key, std::int64_t defaultValue) {
    // An absent key is normal for a new game and gives the default silently. Only a text that is
    // present but unreadable reaches the warning below.
    if (!Prefs().HasKey(key)) return defaultValue;
    const std::string text = Prefs().GetString(key, "");
    // The test is on the optional, not on the number, so a stored 0 counts as a valid value and is
    // not replaced by the default.
    if (std::optional<std::int64_t> value = SavedTime::ParseInt64(text)) return *value;
    platform::Log::Warning("saved game {0}: key \"{1}\" holds \"{2}\", not a decimal integer; reading {3}",
                           Prefs().File().string(), key, text, defaultValue);
    return defaultValue;
}

// Absent or unreadable text gives 0, meaning no boost time left, and a negative number is raised
// to 0. The template argument is spelled out because the literal 0 is an int and would conflict
// with the 64-bit value in deduction.
std::int64_t ReadSeconds(const char* key) {
    return Clamped<std::int64_t>(key, ReadInt64Text(key, 0), 0, LoadGameManager::MAX_BOOST_SECONDS);
}

} // namespace

void LoadGameManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void LoadGameManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

// Returns the save time in its stored tick form, not decoded. The text can fail in two ways: it
// may be no integer, which ReadInt64Text handles, or an integer that denotes no instant, which is
// tested here.
std::int64_t LoadGameManager::GetSavedTime() {
    // Read once and used for both fallbacks, so a missing and an invalid save time give the same
    // answer.
    const std::int64_t now = SavedTime::Now();
    const std::int64_t saved = ReadInt64Text(Constants::SAVE_TIME, now);
    if (!SavedTime::DecodeTicks(saved)) {
        platform::Log::Warning("saved game {0}: key \"{1}\" holds {2}, which is no instant; reading now",
                               Prefs().File().string(), Constants::SAVE_TIME, saved);
        return now;
    }
    return saved;
}

// With no usable save time GetSavedTime answers with the present moment, so a new game is not
// credited with a long absence.
std::int64_t LoadGameManager::GetElapsedSecondsSinceSave() {
    return SavedTime::ElapsedSeconds(GetSavedTime());
}

// Balances default to 0 and cannot come back negative: a stored -50 reads as 0. The same limits
// hold for soft currency, gold and the copies of each card.
int LoadGameManager::GetSavedPremiumCurrency() {
    return ReadInt(Constants::SAVE_PREMIUM_CURRENCY, 0, 0, MAX_BALANCE);
}
int LoadGameManager::GetSavedSoftCurrency() {
    return ReadInt(Constants::SAVE_SOFT_CURRENCY, 0, 0, MAX_BALANCE);
}
int LoadGameManager::GetSavedGoldCurrency() {
    return ReadInt(Constants::SAVE_GOLD_CURRENCY, 0, 0, MAX_BALANCE);
}
// A card that was never saved, such as one newly added to the collection, has 0 copies and logs
// nothing.
int LoadGameManager::GetSavedCardCount(int cardId) {
    return ReadInt(KeyOf(Constants::SAVE_CARD_COUNT, cardId), 0, 0, MAX_BALANCE);
}

// The default selection applies only when the key is absent. A stored text is returned as it is,
// and taking it apart is left to the caller.
std::string LoadGameManager::GetSavedSelectedTurrets() {
    return Prefs().GetString(Constants::SELECTED_TURRETS, DEFAULT_SELECTED_TURRETS);
}

// The lower bound is 0, not the default level, so a stored level 0 is kept and only a card without
// an entry gets DEFAULT_CARD_LEVEL.
int LoadGameManager::GetSavedCardLevel(int cardId) {
    return ReadInt(KeyOf(Constants::SAVE_CARD_LEVEL, cardId), DEFAULT_CARD_LEVEL, 0, MAX_CARD_LEVEL);
}

// Level and stage are indices counted from 0, so a new game starts at the first of each.
int LoadGameManager::GetSavedLevel() {
    return ReadInt(Constants::WORLD_LEVEL_COUNT, 0, 0, MAX_LEVEL_INDEX);
}
int LoadGameManager::GetSavedStage() {
    return ReadInt(Constants::LEVEL_STAGE_COUNT, 0, 0, MAX_STAGE_INDEX);
}

int LoadGameManager::GetSavedBuyTurretCost() {
    return ReadInt(Constants::BUY_TURRET_COST, DEFAULT_BUY_TURRET_COST, 0, MAX_BALANCE);
}
// Merge levels start at 1, so a stored 0 reads as 1; the cost above may be 0.
int LoadGameManager::GetSavedBuyTurretMergeLevel() {
    return ReadInt(Constants::BUY_TURRET_MERGE_LEVEL, DEFAULT_BUY_TURRET_MERGE_LEVEL, 1, MAX_MERGE_LEVEL);
}

// Whole seconds as they stood in the save. Time that passed while the game was closed is not
// subtracted here.
std::int64_t LoadGameManager::GetDoubleDamageRemainingTime() {
    return ReadSeconds(Constants::DOUBLE_DAMAGE_REMAINING_SECS);
}
int LoadGameManager::GetDoubleDamageAdRewardProgress() {
    return ReadInt(Constants::DOUBLE_DAMAGE_AD_REWARD_PROGRESS, 0, 0, MAX_AD_REWARD_PROGRESS);
}
std::int64_t LoadGameManager::GetDoubleGoldRemainingTime() {
    return ReadSeconds(Constants::DOUBLE_GOLD_REMAINING_SECS);
}
int LoadGameManager::GetDoubleGoldAdRewardProgress() {
    return ReadInt(Constants::DOUBLE_GOLD_AD_REWARD_PROGRESS, 0, 0, MAX_AD_REWARD_PROGRESS);
}

// A node without an entry reads 1. Other numbers are pulled to the nearer end, so 7 reads as 1 and
// -3 as 0, and callers need to handle just these two states.
int LoadGameManager::GetSavedNodeLockState(int nodeOrderId) {
    return ReadInt(KeyOf(Constants::IS_NODE_LOCKED, nodeOrderId), 1, 0, 1);
}
// -1 is both the default and the lower bound, so it stands for "no turret" whether nothing was
// saved or a lower number was found. INT_MAX leaves positive ids unaltered; whether such a card
// exists is not checked here.
int LoadGameManager::GetSavedTurretId(int nodeOrderId) {
    return ReadInt(KeyOf(Constants::IN_GAME_TURRET_ID, nodeOrderId), -1, -1, INT_MAX);
}
int LoadGameManager::GetSavedTurretMergeLevel(int nodeOrderId) {
    const std::string key = KeyOf(Constants::IN_GAME_TURRET_MERGE_LEVEL, nodeOrderId);
    // Read without ReadInt, because the clamp starts at 1 and would turn the -1 of an empty slot
    // into a turret of merge level 1. A missing key gives -1 too, while a stored 0 or -2 is
    // corrected to 1 with a warning.
    const int saved = Prefs().GetInt(key, -1);
    // -1 marks an empty slot; every other value is a turret's merge level.
    return saved == -1 ? -1 : Clamped(key, saved, 1, MAX_MERGE_LEVEL);
}

// Shop items are identified by text, so the key is joined here instead of in KeyOf, which takes a
// number. An item without an entry has a cooldown of 0. Each call writes a log line, which matters
// if it is called every frame.
int LoadGameManager::GetShopItemAdCooldown(const std::string& shopItemId) {
    std::string key(Constants::SHOP_ITEM_AD_COOLDOWN);
    key += shopItemId;
    const int value = ReadInt(key, 0, 0, MAX_COOLDOWN_SECONDS);
    platform::Log::Info("loading : {0} | {1}", shopItemId, value);
    return value;
}

// A new game gets step 0. A step beyond MAX_TUTORIAL_STEP is lowered to that maximum, not sent
// back to the start.
int LoadGameManager::GetSavedTutorialStep() {
    return ReadInt(Constants::TUTORIAL_STEP, 0, 0, MAX_TUTORIAL_STEP);
}

} // namespace game
