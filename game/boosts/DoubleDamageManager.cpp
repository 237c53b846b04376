/*
 * Supplies what sets the damage boost apart: its ad placement, its saved values and the scene
 * instance that IsActive reads. The base class does the rest and calls back into these overrides
 * from Start and from each video request.
 */
#include "game/boosts/DoubleDamageManager.h"

#include "game/Constants.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SavedTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"

namespace game {

void DoubleDamageManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void DoubleDamageManager::OnDestroy() {
    // This override replaces the base one, so the base must be called here to drop its
    // subscriptions and stop the glow.
    TimedBoostManager::OnDestroy();
    platform::ReleaseSceneSingleton(instance, this);
}

const char* DoubleDamageManager::Placement() const {
    return Constants::PLACEMENT_ID_FOR_DOUBLE_DAMAGE;
}

std::int64_t DoubleDamageManager::SavedRemainingSeconds() const {
    return LoadGameManager::GetDoubleDamageRemainingTime();
}

int DoubleDamageManager::SavedAdRewardProgress() const {
    return LoadGameManager::GetDoubleDamageAdRewardProgress();
}

void DoubleDamageManager::CalculateTimeRemaining() {
    const std::int64_t saved = LoadGameManager::GetSavedTime();
    const SavedTime::TimeOfDay now = SavedTime::LocalTimeOfDayNow();
    const SavedTime::TimeOfDay then = SavedTime::LocalTimeOfDay(saved);
    platform::Log::Info("DOUBLE DAMAGE: {0}:{1}:{2} | {3}:{4}:{5} | {6} | {7} | ${8}", now.hour, now.minute,
                        now.second, then.hour, then.minute, then.second, SavedTime::ElapsedSeconds(saved),
                        SavedRemainingSeconds(), adRewardProgress);
    // Overwrites the countdown with the saved value, so a call after Start discards time charged
    // since the last save.
    timeRemaining = RestoredTimeRemaining();
}

} // namespace game
