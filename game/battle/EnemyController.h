/*
 * Declares the component that takes an enemy's hits and timed effects and holds what its death
 * pays out. Health and speed themselves live in EnemyStats, reached through a reference that Awake
 * fills.
 */
#pragma once
// Damage, slows, poison and death of an enemy.

#include "game/battle/EnemyStats.h"
#include "platform/assets/Template.h"
#include "platform/core/Routine.h"

namespace game {

class EnemyController : public platform::Component {
public:
    EnemyController() {}
    platform::Ref<EnemyStats> stats;
    // EnemyRoster::Closest picks the lowest id among the enemies in range.
    int orderId = 0;
    int goldReward = 0;
    // One handle per kind of effect: a slow and a damage over time can run together, two slows
    // can't.
    platform::RoutineHandle slowStatus;
    platform::RoutineHandle dotStatus;
    // Null means that no coins drop.
    const platform::Template* coinObject = nullptr;
    int numberOfCoinsOnDrop = 3;

    static constexpr int COINS_DROPPED = 3;

    void TakeDamage(float damage);
    void ApplySlow(float slowPercent, int slowDuration);
    void ApplyDot(int dotDamage, float dotDuration, float dotTickRate);
    void Die();
    int GetOrderId() const { return orderId; }
    void SetOrderId(int id) { orderId = id; }
    void SetGoldReward(int gold) { goldReward = gold; }

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;

private:
    platform::Routine SlowRoutine(float factor, int duration);
    platform::Routine DotRoutine(int damage, float duration, float tickRate);
    platform::Routine CoinRoutine();
};

} // namespace game
