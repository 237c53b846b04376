#pragma once
// A box turned with the object: turrets, slots, the recycle bin. `size` is the full edge length
// along each local axis before the object's scale.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    const glm::vec3& GetSize() const { return size; }
    void SetSize(const glm::vec3& value) {
        size = value;
        ShapeChanged();
    }

    ColliderShape GetWorldShape() const override;

    RTTR_ENABLE(Collider)

private:
    glm::vec3 size{1.0f};
};

} // namespace platform
