/*
 * Applies hits, slows and damage over time to the EnemyStats that Awake finds on the same object,
 * and runs the enemy's death. Direct hits and the ticks of DotRoutine both go through TakeDamage,
 * which either calls Die itself or leaves that to the death animation. Slow and damage over time
 * are timed routines with one handle each, so a new effect replaces the running one of its kind.
 */
#include "game/battle/EnemyController.h"

#include "game/battle/Spawner.h"
#include "platform/anim/StateAnimator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace game {

using platform::Log;

void EnemyController::Awake() {
    stats = GetComponent<EnemyStats>();
}

void EnemyController::TakeDamage(float damage) {
    EnemyStats* s = stats.Get();
    if (s == nullptr) return;
    // Fractions of damage are lost: 9.9 removes 9.
    s->health += -static_cast<int>(damage);
    // Health is a double, so the bar gets a real fraction: 5 of 10 gives 0.5. A zero maximum gives
    // an empty bar instead of a division by zero.
    if (platform::Image* bar = s->healthBar.Get())
        bar->SetFillAmount(static_cast<float>(s->maxHealth != 0 ? s->health / s->maxHealth : 0.0));
    // The died flag lets the death steps below run once, even if later hits or ticks still arrive.
    if (s->health > 0 || s->died) return;
    // EnemyRoster finds its candidates by tag, so dropping the tag takes a dying enemy out of the
    // turrets' search while its animation still plays.
    GetGameObject()->SetTag("Untagged");
    s->died = true;
    if (platform::Canvas* canvas = s->healthCanvas.Get()) canvas->GetGameObject()->SetActive(false);
    if (auto* animator = GetComponent<platform::StateAnimator>()) {
        animator->SetBool("died", true); // the death animation calls Die when it ends
        return;
    }
    Die();
}

void EnemyController::Die() {
    if (coinObject != nullptr) StartRoutine(CoinRoutine());
    Log::Info("objects is dying");
    // The reward is handed over here, so goldReward has to be set before the enemy dies.
    if (Spawner::instance != nullptr) Spawner::instance->EnemyWasDestroyed(GetGameObject(), goldReward);
}

// Drops the coins one by one at 0.2 second intervals, reading the enemy's position anew for each.
platform::Routine EnemyController::CoinRoutine() {
    for (int i = 0; i < COINS_DROPPED; ++i) {
        platform::Instantiate(coinObject, GetTransform()->GetPosition(), glm::quat(1, 0, 0, 0));
        Log::Info("creating coin number {0}", i);
        co_await platform::WaitForSeconds{0.2f};
    }
    Log::Info("after firing coins");
}

void EnemyController::ApplySlow(float slowPercent, int slowDuration) {
    // An older slow left running would restore full speed in the middle of the new one.
    slowStatus.Stop();
    slowStatus = StartRoutine(SlowRoutine(1.0f - slowPercent / 100.0f, slowDuration));
}

platform::Routine EnemyController::SlowRoutine(float factor, int duration) {
    // Works from startpeed, not the current speed, so repeated slows don't multiply. A 30 percent
    // slow gives factor 0.7, and a start speed of 10 becomes 7.
    if (EnemyStats* s = stats.Get()) s->speed = s->startpeed * factor;
    co_await platform::WaitForSeconds{static_cast<float>(duration)};
    // The stats are fetched again because they may have gone during the wait.
    if (EnemyStats* s = stats.Get()) s->speed = s->startpeed;
}

void EnemyController::ApplyDot(int dotDamage, float dotDuration, float dotTickRate) {
    dotStatus.Stop();
    dotStatus = StartRoutine(DotRoutine(dotDamage, dotDuration, dotTickRate));
}

platform::Routine EnemyController::DotRoutine(int damage, float duration, float tickRate) {
    float left = duration;
    // The first hit lands at once and the end counts too: duration 3 with tick 1 hits at 0, 1, 2
    // and 3 seconds. The tick must be positive for the loop to end.
    while (left >= 0) {
        TakeDamage(static_cast<float>(damage));
        co_await platform::WaitForSeconds{tickRate};
        left -= tickRate;
    }
}

} // namespace game
