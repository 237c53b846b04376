#pragma once
// The numeric widening table that variable writes and typed expression results follow.

#include <rttr/type>

namespace Vyre {

class ConversionUtils {
public:
    // True exactly when the pair is in the table; mind the order: `first` is the type that
    // widens into `second` (int32 into double, never the other way).
    static bool IsImplicitlyAssignableFrom(const rttr::type& first, const rttr::type& second);
};

} // namespace Vyre
