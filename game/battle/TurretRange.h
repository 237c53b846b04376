#pragma once
// The range circle shown around a turret while the player holds it, drawn once with a line
// renderer on the component's first frame (after the turret set nodeRange on its own).

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/LineRenderer.h"

#include <memory>

namespace game {

class TurretRange : public platform::Component {
public:
    TurretRange() {}

    platform::Ref<platform::LineRenderer> lineRenderer;
    float radius = 1.0f;
    int numSegments = 128;
    platform::Color color{0.5f, 1.0f, 0.35f, 1.0f};
    float nodeRange = 1.0f; // world units

    static constexpr float LINE_WIDTH = 0.15f;
    static constexpr float START_ANGLE = 5.0f; // radians

    void ShowRange();
    void HideRange();
    void SetRange(float cardRange) { nodeRange = cardRange / 100.0f; }
    void DoRenderer();

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;

private:
    std::unique_ptr<platform::Material> material; // the circle's own, made at run time
};

} // namespace game
