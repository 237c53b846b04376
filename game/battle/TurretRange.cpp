/*
 * Builds a closed circle of line points around the component and switches its visibility. The
 * points are computed once from the radius and node range, so a later range change shows only
 * after the circle is built again.
 */
#include "game/battle/TurretRange.h"

#include <cmath>
#include <numbers>

using namespace platform;

namespace game {

void TurretRange::Start() {
    DoRenderer();
}

void TurretRange::ShowRange() {
    if (LineRenderer* line = lineRenderer.Get()) line->SetEnabled(true);
}

void TurretRange::HideRange() {
    if (LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

void TurretRange::DoRenderer() {
    LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) return;
    // The line holds only a raw pointer; a repeated call frees the previous material here, and the
    // assignment below must follow to replace that pointer.
    material = std::make_unique<Material>();
    material->color = color;
    line->material = material.get();
    line->startColor = color;
    line->endColor = color;
    line->startWidth = LINE_WIDTH;
    line->endWidth = LINE_WIDTH;
    // Local coordinates let the circle follow its object.
    line->useWorldSpace = false;
    // A count of zero or less would break the division below.
    const int segments = numSegments > 0 ? numSegments : 1;
    // One extra point closes the ring: 128 segments need 129 points, the last a full turn after
    // the first.
    line->SetPositionCount(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const double a = START_ANGLE + i * 2.0 * std::numbers::pi / segments;
        line->SetPosition(i, {radius * static_cast<float>(std::cos(a)) * nodeRange, 0.0f,
                              radius * static_cast<float>(std::sin(a)) * nodeRange});
    }
}

} // namespace game
