#pragma once
// Answers the other managers' read requests on the saved game, one getter per value, each with
// its default for a missing key. Nothing is cached: every call reads the store. A stored value
// that cannot be read (a text that is no number) is reported with its key and read as the
// default; a number outside the range the game works with is reported with its key and read as
// the nearest end of that range (the MAX_ constants below).

#include "platform/core/Component.h"

#include <cstdint>
#include <string>

namespace game {

class LoadGameManager : public platform::Component {
public:
    LoadGameManager() {}
    static inline LoadGameManager* instance = nullptr;

    // Readable with or without a LoadGameManager in the scene: they only read the store.

    // The encoded instant of the last save (SavedTime); the current instant when there is none.
    static std::int64_t GetSavedTime();
    static int GetSavedPremiumCurrency();
    static int GetSavedSoftCurrency();
    static int GetSavedGoldCurrency();
    static int GetSavedCardCount(int cardId);
    // The saved selection text, "1" (the starter card) when missing.
    static std::string GetSavedSelectedTurrets();
    static int GetSavedCardLevel(int cardId);
    static int GetSavedLevel();
    static int GetSavedStage();
    static int GetSavedBuyTurretCost();
    static int GetSavedBuyTurretMergeLevel();
    // Remaining boost seconds, stored as decimal text.
    static std::int64_t GetDoubleDamageRemainingTime();
    static int GetDoubleDamageAdRewardProgress();
    static std::int64_t GetDoubleGoldRemainingTime();
    static int GetDoubleGoldAdRewardProgress();
    // 1 locked (the default), 0 unlocked.
    static int GetSavedNodeLockState(int nodeOrderId);
    // -1 for an empty slot (the default).
    static int GetSavedTurretId(int nodeOrderId);
    static int GetSavedTurretMergeLevel(int nodeOrderId);
    static int GetShopItemAdCooldown(const std::string& shopItemId);
    static int GetSavedTutorialStep();

    // Whole seconds since the last save, never below 0.
    static std::int64_t GetElapsedSecondsSinceSave();

    static constexpr int DEFAULT_BUY_TURRET_COST = 2;
    static constexpr int DEFAULT_BUY_TURRET_MERGE_LEVEL = 1;
    static constexpr int DEFAULT_CARD_LEVEL = 1;
    static constexpr const char* DEFAULT_SELECTED_TURRETS = "1";

    // The ranges saved values are read into. Balances and copies are never negative in a game
    // played by its rules, and the upper ends leave room for whatever play adds, so no sum
    // overflows. A turret's price grows with the square of its merge level and its damage
    // saturates long before MAX_MERGE_LEVEL; card levels have no cap in play, but 10 000 is beyond
    // any game and keeps the upgrade price formulas in range.
    static constexpr int MAX_BALANCE = 1'000'000'000;
    static constexpr int MAX_CARD_LEVEL = 10'000;
    static constexpr int MAX_MERGE_LEVEL = 50;
    static constexpr int MAX_LEVEL_INDEX = 1'000'000;
    static constexpr int MAX_STAGE_INDEX = 1'000'000;
    // A century: beyond 32 bits, as the timers are read as 64-bit numbers, and far from where
    // a float of it would no longer convert back to a 64-bit integer.
    static constexpr std::int64_t MAX_BOOST_SECONDS = 100LL * 365 * 24 * 3600;
    static constexpr int MAX_AD_REWARD_PROGRESS = 1'000;
    static constexpr int MAX_COOLDOWN_SECONDS = 365 * 24 * 3600;
    static constexpr int MAX_TUTORIAL_STEP = 18; // the last tutorial state

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
