#pragma once
// A shot in flight: homes in on its target and, on arrival, damages it (or every enemy within
// its splash radius) and applies the slow and poison it carries. A bullet whose target died
// before arrival disappears without effect.

#include "platform/assets/Template.h"
#include "platform/core/Component.h"

#include <vector>

namespace platform {
class Collider;
class TemplatePool;
} // namespace platform

namespace game {

class Bullet : public platform::Component {
public:
    Bullet() {}

    platform::Ref<platform::Transform> target;
    float speed = 70.0f;
    int damage = 20;
    const platform::Template* impactEffect = nullptr;
    float explosionRadius = 0.0f; // world units; 0 = no splash
    bool applySlow = false;
    int slowStrenght = 0;
    int slowDuration = 0;
    bool applyDoT = false;
    int dotDamage = 0;
    float dotDuration = 0.0f;
    float dotTickRate = 0.0f;

    static constexpr const char* ENEMY_TAG = "Enemy";
    static constexpr float IMPACT_EFFECT_SECONDS = 3.0f;

    // explosionRadius arrives in hundredths of a world unit, like a card's splash radius.
    void ApplyTurretBlueprint(int shotDamage, int shotSpeed, int shotExplosionRadius);
    void ApplyDoTDebuff(int damagePerTick, float duration, float tickRate);
    void ApplySlowDebuff(int strength, int duration);
    void Seek(platform::Transform* newTarget);
    void HitTarget();
    void Explode();
    void Damage(platform::Transform* enemy);
    // The pool the bullet returns to when it lands or loses its target (null: destroyed).
    platform::TemplatePool* pool = nullptr;

    RTTR_ENABLE(platform::Component)

protected:
    void Update() override;

private:
    void Retire();
};

} // namespace game
