#pragma once
// A polyline drawn in the world, e.g. the range circle around a held turret. Points are in the
// object's local space unless useWorldSpace is set; loop joins the last point back to the first.
// Colour and width run from the start of the line to its end.

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

#include <glm/vec3.hpp>
#include <vector>

namespace platform {

class LineRenderer : public Component {
public:
    LineRenderer() {}

    bool useWorldSpace = true;
    bool loop = false;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    // Not owned: a data asset, or a material owned by a component that made one at run time.
    Material* material = nullptr;
    std::vector<glm::vec3> positions;

    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    // Growing keeps the points there and adds points at the origin.
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
    // An index out of range is ignored.
    void SetPosition(int index, const glm::vec3& position) {
        if (index >= 0 && index < GetPositionCount()) positions[static_cast<size_t>(index)] = position;
    }
    glm::vec3 GetPosition(int index) const {
        return index >= 0 && index < GetPositionCount() ? positions[static_cast<size_t>(index)]
                                                        : glm::vec3(0.0f);
    }

    RTTR_ENABLE(Component)
};

} // namespace platform
