#pragma once
// An enemy's numbers: health, speed, and the health bar that shows them.

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace game {

class EnemyStats : public platform::Component {
public:
    EnemyStats() {}
    double health = 10;
    double maxHealth = 10;
    float speed = 0;
    float enemyHPMultiplier = 1;
    float startpeed = 10;
    platform::Ref<platform::Image> healthBar;
    platform::Ref<platform::Canvas> healthCanvas;
    bool died = false;

    // Stage health times this enemy's own multiplier, for both current and full health.
    void SetHealth(double stageHealth);
    double GetHealth() const { return health; }
    double GetMaxHealth() const { return maxHealth; }
    void SetSpeed(float value) { speed = value; }
    float GetSpeed() const { return speed; }
    float GetStartSpeed() const { return startpeed; }
    void ModifyHealth(float amount);

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
};

} // namespace game
