#pragma once
// The implicit numeric widenings: true when a value of `from` fits into `to` without an explicit
// conversion (int32 into int64, float or double; float into double; ...). Every other pair,
// identical types included, is false.

#include <rttr/type>

namespace platform {

class NumericWidening {
public:
    static bool Widens(const rttr::type& from, const rttr::type& to);
};

} // namespace platform
