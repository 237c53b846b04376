/*
 * Places a UI object's children in equal cells, recomputing only when something relevant differs.
 * LateUpdate compares the current children and settings with those recorded at the last layout, so
 * plain field writes are noticed without setters. LayoutChildren records both afresh, asks
 * ColumnCount for the width in cells and then writes each child's RectTransform.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool GridLayoutGroup::TakesPart(const GameObject& child) {
    // activeSelf rather than activeInHierarchy: a grid filled while its panel is hidden must lay
    // out the children that will show.
    return child.ActiveSelf() && !child.IsDestroying() && child.GetRectTransform() != nullptr;
}

GridLayoutGroup::Settings GridLayoutGroup::CurrentSettings() const {
    Settings s;
    s.cellSize = cellSize;
    s.spacing = spacing;
    s.startCorner = startCorner;
    s.constraint = constraint;
    s.constraintCount = constraintCount;
    s.padding = padding;
    if (const RectTransform* own = GetGameObject()->GetRectTransform()) s.rectSize = own->GetSize();
    return s;
}

int GridLayoutGroup::ColumnCount(std::size_t cellCount) const {
    const int cells = static_cast<int>(std::max<std::size_t>(cellCount, 1));
    if (constraintCount > 0) {
        if (constraint == Constraint::FIXED_COLUMN_COUNT) return constraintCount;
        // Rounds up so that the rows never exceed the constraint: 7 cells in 3 rows give (7 + 2) /
        // 3 = 3 columns.
        if (constraint == Constraint::FIXED_ROW_COUNT)
            return std::max(1, (cells + constraintCount - 1) / constraintCount);
    }
    const RectTransform* own = GetGameObject()->GetRectTransform();
    const float width = own != nullptr ? own->GetSize().x : 0.0f;
    // With width 320, no padding, cells of 100 and spacing 10, the fit below is (320 + 10) / 110 =
    // 3 columns.
    const float step = cellSize.x + spacing.x;
    // A step of zero or less cannot divide the width, so all cells go in one row.
    if (step <= 0.0f) return cells;
    // The last cell needs no spacing after it; the small slack keeps an exact fit from rounding down.
    const float fits = std::floor((width - padding.left - padding.right + spacing.x) / step + 1e-4f);
    // Capped at the cell count while still a float, so a huge quotient never reaches the int cast;
    // a rect narrower than its padding still gets one column.
    return std::max(1, static_cast<int>(std::min(fits, static_cast<float>(cells))));
}

// Walks the children in the order LayoutChildren does, so an addition, removal or reordering shows
// up as a mismatched id.
bool GridLayoutGroup::ChildrenChanged() const {
    std::size_t k = 0;
    for (const auto& child : GetGameObject()->Children()) {
        if (!TakesPart(*child)) continue;
        if (k >= laidOut.size() || laidOut[k] != child->GetInstanceId()) return true;
        ++k;
    }
    // Ids left over mean that children at the end have gone.
    return k != laidOut.size();
}

void GridLayoutGroup::OnEnable() {
    dirty = true;
}

void GridLayoutGroup::LateUpdate() {
    if (dirty || ChildrenChanged() || !(CurrentSettings() == lastSettings)) LayoutChildren();
}

void GridLayoutGroup::LayoutChildren() {
    dirty = false;
    lastSettings = CurrentSettings();
    laidOut.clear();
    const RectTransform* own = GetGameObject()->GetRectTransform();
    if (own == nullptr) {
        if (!reportedNoRect)
            Log::Error("GridLayoutGroup on {0} needs a UI object (\"rect\": true) to lay out in",
                       GetGameObject()->Path());
        // LateUpdate can come back here every frame while there are children, so the error is
        // logged once per component.
        reportedNoRect = true;
        return;
    }
    std::size_t count = 0;
    for (const auto& child : GetGameObject()->Children())
        if (TakesPart(*child)) ++count;
    const int columns = ColumnCount(count);
    const glm::vec2 size = own->GetSize();
    const glm::vec2 step = cellSize + spacing;
    const bool fromLeft = startCorner == Corner::UPPER_LEFT || startCorner == Corner::LOWER_LEFT;
    const bool fromTop = startCorner == Corner::UPPER_LEFT || startCorner == Corner::UPPER_RIGHT;

    std::size_t index = 0;
    for (const auto& child : GetGameObject()->Children()) {
        if (!TakesPart(*child)) continue;
        // With 3 columns, index 4 falls in column 1 of row 1.
        const int column = static_cast<int>(index % static_cast<std::size_t>(columns));
        const int row = static_cast<int>(index / static_cast<std::size_t>(columns));
        // The cell's top-left corner, measured right and down from the grid's top-left corner.
        const float left =
            fromLeft ? padding.left + column * step.x : size.x - padding.right - column * step.x - cellSize.x;
        // Right and lower corners count back from the far edge: in a 320 wide grid without
        // padding, column 1 with a step of 110 starts at 320 - 110 - 100 = 110.
        const float down =
            fromTop ? padding.top + row * step.y : size.y - padding.bottom - row * step.y - cellSize.y;
        RectTransform* cell = child->GetRectTransform();
        cell->anchorMin = {0.0f, 1.0f};
        cell->anchorMax = {0.0f, 1.0f};
        cell->pivot = {0.5f, 0.5f};
        cell->sizeDelta = cellSize;
        // The pivot is the cell's centre and y points up from the top anchor, hence the half cell
        // and the minus: left 110, down 0 and a 100 by 100 cell give (160, -50).
        cell->anchoredPosition = {left + cellSize.x * 0.5f, -(down + cellSize.y * 0.5f)};
        laidOut.push_back(child->GetInstanceId());
        ++index;
    }
}

} // namespace platform
