#pragma once
// Arranges the active children of a UI object in a grid of equal cells inside its own rect, in
// sibling order: rows are filled first, starting at startCorner. Each laid-out child gets its
// anchors at the grid's top-left corner, a centred pivot (so scale effects grow from the cell's
// middle), the cell size and the cell's position; children without a RectTransform are left alone.
//
// The column count is constraintCount for FIXED_COLUMN_COUNT, enough columns for
// constraintCount rows for FIXED_ROW_COUNT, and otherwise (FLEXIBLE, or a count of 0 or less)
// as many cells as fit the width inside the padding, at least one.
//
// The grid lays itself out in LateUpdate whenever the set of active children, their order, its
// own size or any setting has changed since the last layout; LayoutChildren forces it at once
// (e.g. to read cell positions in the frame the children were added).

#include "platform/core/Component.h"
#include "platform/ui/Padding.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace platform {

class RectTransform;

class GridLayoutGroup : public Component {
public:
    GridLayoutGroup() {}
    enum class Corner { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };
    enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UPPER_LEFT;
    Constraint constraint = Constraint::FLEXIBLE;
    int constraintCount = 2;
    Padding padding;

    void LayoutChildren();
    // Columns the grid uses for this many cells with its current rect and settings.
    int ColumnCount(std::size_t cellCount) const;

    RTTR_ENABLE(Component)

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Everything besides the children that moves the cells.
    struct Settings {
        glm::vec2 cellSize{0.0f};
        glm::vec2 spacing{0.0f};
        Corner startCorner = Corner::UPPER_LEFT;
        Constraint constraint = Constraint::FLEXIBLE;
        int constraintCount = 0;
        Padding padding;
        glm::vec2 rectSize{0.0f};
        bool operator==(const Settings&) const = default;
    };

    static bool TakesPart(const GameObject& child);
    Settings CurrentSettings() const;
    bool ChildrenChanged() const;

    // Instance ids (never reused, unlike addresses) of the children as last laid out, in order.
    std::vector<std::int64_t> laidOut;
    Settings lastSettings;
    bool dirty = true;
    bool reportedNoRect = false;
};

} // namespace platform
