#pragma once

namespace Vyre {

// Palette group of a node class.
enum class NodeCategoryType {
    CREATION = 0,
    EVENT = 1,
    ANIMATION = 2,
    MODIFIER = 3,
    LOGIC = 4,
    OTHER = 5,
    GRAPH = 6,
    HIDDEN = 7,
    OBSOLETE = 8
};

} // namespace Vyre
