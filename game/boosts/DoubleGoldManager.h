/*
 * Declares the gold twin of the timed boost, which fills in the base class's hooks and inherits
 * the countdown, the video request and the bonus bar. Its static IsActive answers without the
 * caller holding a manager.
 */
#pragma once
// The double-gold boost: while time remains, every destroyed enemy pays double gold.

#include "game/boosts/TimedBoostManager.h"

namespace game {

class DoubleGoldManager : public TimedBoostManager {
public:
    DoubleGoldManager() {}

    static constexpr const char* CHARGED_TEXT = "charged time.";

    static inline DoubleGoldManager* instance = nullptr;

    // False without a manager in the scene.
    static bool IsActive() { return instance != nullptr && instance->IsBoostActive(); }
    void RunChargeDoubleGoldAd() { RequestChargeVideo(); }
    void DoubleGoldAdFailed(const std::string& error) { AdFailed(error); }
    // Replaces the countdown with the saved one, dropping any time charged since that save.
    void CalculateTimeRemainingAfterStart() { timeRemaining = RestoredTimeRemaining(); }

    RTTR_ENABLE(TimedBoostManager)

protected:
    const char* Placement() const override;
    // The trailing space matters: AdFailed appends the error text directly.
    const char* FailureLogText() const override { return "Double gold ad failed "; }
    std::int64_t SavedRemainingSeconds() const override;
    int SavedAdRewardProgress() const override;
    void BeforeCharge() override;
    void RestoreTimeRemaining() override { CalculateTimeRemainingAfterStart(); }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
