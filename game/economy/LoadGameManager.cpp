#include "game/economy/LoadGameManager.h"

#include "game/Constants.h"
#include "game/economy/SavedTime.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/store/PreferenceStore.h"

namespace game {

namespace {

platform::PreferenceStore& Prefs() {
    return platform::Application::Prefs();
}

std::string KeyOf(const char* prefix, int number) {
    std::string key(prefix);
    key += std::to_string(number);
    return key;
}

// Decimal texts written by the save; anything else is a damaged or foreign save.
std::int64_t ReadInt64Text(const char* key, std::int64_t defaultValue) {
    if (!Prefs().HasKey(key)) return defaultValue;
    const std::string text = Prefs().GetString(key, "");
    if (std::optional<std::int64_t> value = SavedTime::ParseInt64(text)) return *value;
    platform::Log::Warning("saved game {0}: key \"{1}\" holds \"{2}\", not a decimal integer; reading {3}",
                           Prefs().File().string(), key, text, defaultValue);
    return defaultValue;
}

} // namespace

void LoadGameManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void LoadGameManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

std::int64_t LoadGameManager::GetSavedTime() {
    const std::int64_t now = SavedTime::Now();
    const std::int64_t saved = ReadInt64Text(Constants::SAVE_TIME, now);
    if (!SavedTime::DecodeTicks(saved)) {
        platform::Log::Warning("saved game {0}: key \"{1}\" holds {2}, which is no instant; reading now",
                               Prefs().File().string(), Constants::SAVE_TIME, saved);
        return now;
    }
    return saved;
}

std::int64_t LoadGameManager::GetElapsedSecondsSinceSave() {
    return SavedTime::ElapsedSeconds(GetSavedTime());
}

int LoadGameManager::GetSavedPremiumCurrency() {
    return Prefs().GetInt(Constants::SAVE_PREMIUM_CURRENCY, 0);
}
int LoadGameManager::GetSavedSoftCurrency() {
    return Prefs().GetInt(Constants::SAVE_SOFT_CURRENCY, 0);
}
int LoadGameManager::GetSavedGoldCurrency() {
    return Prefs().GetInt(Constants::SAVE_GOLD_CURRENCY, 0);
}
int LoadGameManager::GetSavedCardCount(int cardId) {
    return Prefs().GetInt(KeyOf(Constants::SAVE_CARD_COUNT, cardId), 0);
}

std::string LoadGameManager::GetSavedSelectedTurrets() {
    return Prefs().GetString(Constants::SELECTED_TURRETS, DEFAULT_SELECTED_TURRETS);
}

int LoadGameManager::GetSavedCardLevel(int cardId) {
    return Prefs().GetInt(KeyOf(Constants::SAVE_CARD_LEVEL, cardId), DEFAULT_CARD_LEVEL);
}

int LoadGameManager::GetSavedLevel() {
    return Prefs().GetInt(Constants::WORLD_LEVEL_COUNT, 0);
}
int LoadGameManager::GetSavedStage() {
    return Prefs().GetInt(Constants::LEVEL_STAGE_COUNT, 0);
}

int LoadGameManager::GetSavedBuyTurretCost() {
    return Prefs().GetInt(Constants::BUY_TURRET_COST, DEFAULT_BUY_TURRET_COST);
}
int LoadGameManager::GetSavedBuyTurretMergeLevel() {
    return Prefs().GetInt(Constants::BUY_TURRET_MERGE_LEVEL, DEFAULT_BUY_TURRET_MERGE_LEVEL);
}

std::int64_t LoadGameManager::GetDoubleDamageRemainingTime() {
    return ReadInt64Text(Constants::DOUBLE_DAMAGE_REMAINING_SECS, 0);
}
int LoadGameManager::GetDoubleDamageAdRewardProgress() {
    return Prefs().GetInt(Constants::DOUBLE_DAMAGE_AD_REWARD_PROGRESS, 0);
}
std::int64_t LoadGameManager::GetDoubleGoldRemainingTime() {
    return ReadInt64Text(Constants::DOUBLE_GOLD_REMAINING_SECS, 0);
}
int LoadGameManager::GetDoubleGoldAdRewardProgress() {
    return Prefs().GetInt(Constants::DOUBLE_GOLD_AD_REWARD_PROGRESS, 0);
}

int LoadGameManager::GetSavedNodeLockState(int nodeOrderId) {
    return Prefs().GetInt(KeyOf(Constants::IS_NODE_LOCKED, nodeOrderId), 1);
}
int LoadGameManager::GetSavedTurretId(int nodeOrderId) {
    return Prefs().GetInt(KeyOf(Constants::IN_GAME_TURRET_ID, nodeOrderId), -1);
}
int LoadGameManager::GetSavedTurretMergeLevel(int nodeOrderId) {
    return Prefs().GetInt(KeyOf(Constants::IN_GAME_TURRET_MERGE_LEVEL, nodeOrderId), -1);
}

int LoadGameManager::GetShopItemAdCooldown(const std::string& shopItemId) {
    std::string key(Constants::SHOP_ITEM_AD_COOLDOWN);
    key += shopItemId;
    const int value = Prefs().GetInt(key, 0);
    platform::Log::Info("loading : {0} | {1}", shopItemId, value);
    return value;
}

int LoadGameManager::GetSavedTutorialStep() {
    return Prefs().GetInt(Constants::TUTORIAL_STEP, 0);
}

} // namespace game
