/*
 * Takes a shot from set-up to impact. The Apply methods and Seek only fill in fields; Update then
 * closes in on the target frame by frame and calls HitTarget once the remaining distance fits into
 * one step. HitTarget spawns the impact effect, sends the damage either to the one target or
 * through Explode, and retires the bullet. Both routes end in Damage, which passes the hit and the
 * carried debuffs to the enemy's controller. Retiring comes last on each path, because the bullet
 * may be back in its pool or marked for destruction afterwards.
 */
#include "game/battle/Bullet.h"

#include "game/battle/EnemyController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TemplatePool.h"
#include "platform/core/Time.h"
#include "platform/core/TimedDestroy.h"
#include "platform/core/World.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

using namespace platform;

namespace game {

namespace {
// Splash queries reuse one buffer: many bullets land every second in a busy stage.
std::vector<Collider*>& SplashBuffer() {
    // Built on the first call and kept for the rest of the run, so its capacity carries over from
    // one explosion to the next. There is a single list for all bullets: a second splash query
    // must not start while a loop over the first one's results is still running.
    static std::vector<Collider*> buffer;
    return buffer;
}
} // namespace

// Takes whole numbers and overwrites the field defaults of speed, damage and splash radius. The
// slow and poison fields are left as they are; they have their own methods.
void Bullet::ApplyTurretBlueprint(int shotDamage, int shotSpeed, int shotExplosionRadius) {
    speed = static_cast<float>(shotSpeed);
    damage = shotDamage;
    // The cast comes before the division to keep the fraction: 250 becomes 2.5 units and 50
    // becomes 0.5. Integer division would give 2 and 0, and a radius of 0 makes HitTarget treat
    // the shot as a single-target one.
    explosionRadius = static_cast<float>(shotExplosionRadius) / 100.0f;
}

// Only stores the values on the bullet; the enemy gets them from Damage when the shot lands. The
// flag, not the amount, decides whether ApplyDot is called, so a damagePerTick of 0 still leads to
// the call.
void Bullet::ApplyDoTDebuff(int damagePerTick, float duration, float tickRate) {
    dotDamage = damagePerTick;
    dotDuration = duration;
    dotTickRate = tickRate;
    applyDoT = true;
}

// Works like ApplyDoTDebuff: the values wait on the bullet until Damage reads them. Strength is
// kept as an int here and converted to float for the controller.
void Bullet::ApplySlowDebuff(int strength, int duration) {
    slowStrenght = strength;
    slowDuration = duration;
    applySlow = true;
}

// Can be called again in flight, since Update reads the target afresh each frame and keeps no
// path. Passing null makes the bullet retire at its next Update.
void Bullet::Seek(Transform* newTarget) {
    target = newTarget;
}

void Bullet::Update() {
    // Looked up once per frame and used through the local pointer. When it is null the bullet
    // retires right here, so neither the impact effect nor any damage happens.
    Transform* aim = target.Get();
    if (aim == nullptr) {
        Retire();
        return;
    }
    Transform* self = GetTransform();
    const glm::vec3 toTarget = aim->GetPosition() - self->GetPosition();
    // Speed is in world units per second, so the step depends on the frame time: at 70 units per
    // second and a frame of 0.02 s the bullet covers 1.4 units.
    const float step = speed * Time::DeltaTime();
    const float distance = glm::length(toTarget);
    // Counts as a hit when this frame's step would reach or pass the target, so a fast bullet
    // can't overshoot and circle back. The equal case also matters for the division below: at
    // distance 0 a step of 0 or more lands here, and toTarget / distance is not evaluated with a
    // zero divisor.
    if (distance <= step) {
        HitTarget();
        return;
    }
    // Dividing by the distance gives a direction of length 1, which is then scaled to the step.
    // With the target 10 units away and a step of 1.4, the bullet moves 1.4 units and leaves about
    // 8.6 for later frames.
    self->Translate(toTarget / distance * step);
    self->SetRotation(math::LookRotation(toTarget));
}

// The bullet is not moved onto the target first, so the effect and the splash are centred where
// the bullet stands, up to one step short of the target.
void Bullet::HitTarget() {
    Transform* self = GetTransform();
    TemplatePool& effects = TemplatePool::For(impactEffect);
    // The effect comes from the pool for its template and is given that same pool to go back to
    // after 3 seconds. Its lifetime is separate from the bullet's, which ends in this call.
    RecycleAfter(effects.Spawn(self->GetPosition(), self->GetRotation()), IMPACT_EFFECT_SECONDS, &effects);
    // A splash shot does not damage its target directly: the target takes its share through the
    // overlap query like the other enemies in range. In the other branch the target may already be
    // gone, which Damage handles by ignoring null.
    if (explosionRadius > 0.0f)
        Explode();
    else
        Damage(target.Get());
    // Must stay the last step: the effect and the splash need the bullet's transform and fields,
    // and a released object may be handed out again for another shot.
    Retire();
}

// Ends the bullet's flight by whichever route fits how it was made: a pooled bullet goes back for
// reuse, one without a pool is destroyed. Callers must not touch the bullet after this; Update
// returns at once and HitTarget has nothing left to do.
void Bullet::Retire() {
    if (pool != nullptr)
        pool->Release(GetGameObject());
    else
        Destroy(GetGameObject());
}

// Gives the full damage and debuffs to what it hits, with no falloff towards the edge of the
// sphere.
void Bullet::Explode() {
    std::vector<Collider*>& hits = SplashBuffer();
    Physics::OverlapSphere(GetTransform()->GetPosition(), explosionRadius, hits);
    // Damage kills and re-tags enemies but destroys nothing before the end of the frame, so the
    // colliders in the list stay valid.
    for (Collider* collider : hits) {
        GameObject* object = collider->GetGameObject();
        // The query returns colliders of all sorts, so the tag picks out the enemies. It is read
        // when the loop reaches the collider, not when the list is made, so an enemy re-tagged by
        // an earlier hit in this same loop is passed over.
        if (object->CompareTag(ENEMY_TAG)) Damage(object->GetTransform());
    }
}

// Shared end point of single-target and splash hits. A null transform or an object without an
// EnemyController is ignored, so callers need not check either.
void Bullet::Damage(Transform* enemy) {
    if (enemy == nullptr) return;
    EnemyController* controller = enemy->GetGameObject()->GetComponent<EnemyController>();
    if (controller == nullptr) return;
    // Direct damage goes first, then the slow, then the poison. The two debuff calls do not depend
    // on the outcome of the hit, so the controller can receive them for an enemy that this damage
    // has just killed.
    controller->TakeDamage(static_cast<float>(damage));
    if (applySlow) controller->ApplySlow(static_cast<float>(slowStrenght), slowDuration);
    if (applyDoT) controller->ApplyDot(dotDamage, dotDuration, dotTickRate);
}

} // namespace game
