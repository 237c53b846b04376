/*
 * Supplies the gold boost's ad placement, saved values and scene instance, plus a notice when time
 * is charged; the base class runs the countdown.
 */
#include "game/boosts/DoubleGoldManager.h"

#include "game/Constants.h"
#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/economy/LoadGameManager.h"
#include "platform/core/SceneSingleton.h"

namespace game {

void DoubleGoldManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void DoubleGoldManager::OnDestroy() {
    TimedBoostManager::OnDestroy();
    platform::ReleaseSceneSingleton(instance, this);
}

const char* DoubleGoldManager::Placement() const {
    return Constants::PLACEMENT_ID_FOR_DOUBLE_GOLD;
}

std::int64_t DoubleGoldManager::SavedRemainingSeconds() const {
    return LoadGameManager::GetDoubleGoldRemainingTime();
}

int DoubleGoldManager::SavedAdRewardProgress() const {
    return LoadGameManager::GetDoubleGoldAdRewardProgress();
}

void DoubleGoldManager::BeforeCharge() {
    // ChargeTime calls this on every charge, including one made directly without a video. The
    // display time is the two seconds that failure messages use too.
    FloatingNotificationTextProvider::ShowText(CHARGED_TEXT, FAILURE_MESSAGE_SECONDS);
}

} // namespace game
