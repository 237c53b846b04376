#pragma once
// Space kept free inside a layout's rect, per edge, in canvas units.

namespace platform {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool operator==(const Padding&) const = default;
};

} // namespace platform
