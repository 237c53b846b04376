#pragma once
// A sphere around the object: enemies, coins. The radius scales with the largest axis of the
// object's world scale, so a scaled-down template keeps a round volume.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float GetRadius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }

    ColliderShape GetWorldShape() const override;

    RTTR_ENABLE(Collider)

private:
    float radius = 0.5f;
};

} // namespace platform
