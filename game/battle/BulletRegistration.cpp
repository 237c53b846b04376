/*
 * Makes Bullet available to RTTR by name, so that reflection code can create one, read and set its
 * fields and call its methods. The block runs during static initialisation and no code calls it
 * directly. Setting a field by name writes straight to the member, while the Apply methods also
 * convert units or switch on the matching debuff flag.
 */
#include "game/battle/Bullet.h"
#include "platform/assets/AssetReferences.h"
#include "platform/core/Transform.h"

#include <rttr/registration>

// Units differ by route: a splash of 2.5 world units is 2.5 through the "explosionRadius" property
// but 250 as an argument to ApplyTurretBlueprint. Likewise, setting "applySlow" alone leaves
// strength and duration as they were, 0 on a new bullet, whereas ApplySlowDebuff sets all three.
// The pool pointer is not exposed, so a bullet created by name is destroyed on retiring unless
// code gives it a pool.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::Bullet;

    registration::class_<Bullet>("Bullet")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("target", &Bullet::target)
        .property("speed", &Bullet::speed)
        .property("damage", &Bullet::damage)
        .property("impactEffect", &Bullet::impactEffect)
        .property("explosionRadius", &Bullet::explosionRadius)
        .property("applySlow", &Bullet::applySlow)
        .property("slowStrenght", &Bullet::slowStrenght)
        .property("slowDuration", &Bullet::slowDuration)
        .property("applyDoT", &Bullet::applyDoT)
        .property("dotDamage", &Bullet::dotDamage)
        .property("dotDuration", &Bullet::dotDuration)
        .property("dotTickRate", &Bullet::dotTickRate)
        .method("ApplyTurretBlueprint", &Bullet::ApplyTurretBlueprint)
        .method("ApplyDoTDebuff", &Bullet::ApplyDoTDebuff)
        .method("ApplySlowDebuff", &Bullet::ApplySlowDebuff)
        .method("Seek", &Bullet::Seek)
        .method("HitTarget", &Bullet::HitTarget)
        .method("Explode", &Bullet::Explode)
        .method("Damage", &Bullet::Damage);
    platform::RegisterObjectReferences<Bullet>();
}
