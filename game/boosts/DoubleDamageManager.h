#pragma once
// The double-damage boost: while time remains, every turret shot deals double damage.

#include "game/boosts/TimedBoostManager.h"

namespace game {

class DoubleDamageManager : public TimedBoostManager {
public:
    DoubleDamageManager() {}

    static inline DoubleDamageManager* instance = nullptr;

    // False without a manager in the scene.
    static bool IsActive() { return instance != nullptr && instance->IsBoostActive(); }
    void RunChargeDoubleDamageAd() { RequestChargeVideo(); }
    void DoubleDamageAdFailed(const std::string& error) { AdFailed(error); }
    void CalculateTimeRemaining();

    RTTR_ENABLE(TimedBoostManager)

protected:
    const char* Placement() const override;
    const char* FailureLogText() const override { return "Double damage ad failed "; }
    std::int64_t SavedRemainingSeconds() const override;
    int SavedAdRewardProgress() const override;
    void RestoreTimeRemaining() override { CalculateTimeRemaining(); }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
