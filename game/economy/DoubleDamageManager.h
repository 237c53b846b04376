#pragma once
// The double-damage boost: while time remains, every turret shot deals double damage. The time
// runs down with the game; charging it by rewarded video, its panel and restoring the time left
// after the game was closed come with the boost screen.

#include "platform/core/Component.h"

#include <string>

namespace game {

class DoubleDamageManager : public platform::Component {
public:
    DoubleDamageManager() {}
    float timeRemaining = 0.0f; // seconds
    int adRewardProgress = 0;

    static inline DoubleDamageManager* instance = nullptr;

    // False without a manager in the scene.
    static bool IsActive() { return instance != nullptr && instance->timeRemaining > 0.0f; }
    std::string GetRemainingTimeAsString() const;
    int GetAdRewardProgress() const { return adRewardProgress; }

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game
