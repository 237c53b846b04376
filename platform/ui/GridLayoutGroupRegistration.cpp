// The grid layout and its padding record.
#include "platform/assets/AssetReferences.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Padding.h"

#include <rttr/registration>

// Padding is constructed as_object, a plain value, because the grid holds it by value; the grid
// itself is constructed as a raw pointer that the receiver must own. Reading the padding property
// yields a copy, so changing one side through reflection means writing the whole Padding back.
// Property writes go straight to the fields and run no layout: the grid's next LateUpdate notices
// the difference, or LayoutChildren can be invoked by name to apply it at once. New enumerators
// must be added to these lists by hand to be found by name.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<Padding>("Padding")
        .constructor<>()(policy::ctor::as_object)
        .property("left", &Padding::left)
        .property("right", &Padding::right)
        .property("top", &Padding::top)
        .property("bottom", &Padding::bottom);
    registration::enumeration<GridLayoutGroup::Corner>("GridLayoutGroup::Corner")(
        value("UPPER_LEFT", GridLayoutGroup::Corner::UPPER_LEFT),
        value("UPPER_RIGHT", GridLayoutGroup::Corner::UPPER_RIGHT),
        value("LOWER_LEFT", GridLayoutGroup::Corner::LOWER_LEFT),
        value("LOWER_RIGHT", GridLayoutGroup::Corner::LOWER_RIGHT));
    registration::enumeration<GridLayoutGroup::Constraint>("GridLayoutGroup::Constraint")(
        value("FLEXIBLE", GridLayoutGroup::Constraint::FLEXIBLE),
        value("FIXED_COLUMN_COUNT", GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT),
        value("FIXED_ROW_COUNT", GridLayoutGroup::Constraint::FIXED_ROW_COUNT));
    registration::class_<GridLayoutGroup>("GridLayoutGroup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("cellSize", &GridLayoutGroup::cellSize)
        .property("spacing", &GridLayoutGroup::spacing)
        .property("startCorner", &GridLayoutGroup::startCorner)
        .property("constraint", &GridLayoutGroup::constraint)
        .property("constraintCount", &GridLayoutGroup::constraintCount)
        .property("padding", &GridLayoutGroup::padding)
        .method("LayoutChildren", &GridLayoutGroup::LayoutChildren)
        .method("ColumnCount", &GridLayoutGroup::ColumnCount);
    RegisterObjectReferences<GridLayoutGroup>();
}
