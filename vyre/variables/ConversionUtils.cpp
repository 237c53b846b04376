/*
 * Tells whether one numeric type widens into another by looking the pair up in a fixed table. The
 * first type picks the row and the second must be listed in it. Rows are not chained and no type
 * is listed under itself, so two equal types give false.
 */
#include "vyre/variables/ConversionUtils.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Vyre {
namespace {

template <typename T> rttr::type T_() {
    return rttr::type::get<T>();
}

struct Row {
    rttr::type first;
    std::vector<rttr::type> seconds;
};

// There is no decimal type here; the rows list the rest as they are.
const std::vector<Row>& Table() {
    using std::int16_t, std::int32_t, std::int64_t, std::int8_t, std::uint16_t, std::uint32_t, std::uint64_t,
        std::uint8_t;
    // Built on the first call and kept. As rows are not followed from one to the next, a new type
    // needs its full list of targets: int8 names double itself and does not reach it through
    // int16.
    static const std::vector<Row> rows = {
        {T_<char>(),
         {T_<uint16_t>(), T_<int32_t>(), T_<uint32_t>(), T_<int64_t>(), T_<uint64_t>(), T_<float>(),
          T_<double>()}},
        {T_<int8_t>(), {T_<int16_t>(), T_<int32_t>(), T_<int64_t>(), T_<float>(), T_<double>()}},
        {T_<uint8_t>(),
         {T_<int16_t>(), T_<uint16_t>(), T_<int32_t>(), T_<uint32_t>(), T_<int64_t>(), T_<uint64_t>(),
          T_<float>(), T_<double>()}},
        {T_<int16_t>(), {T_<int32_t>(), T_<int64_t>(), T_<float>(), T_<double>()}},
        {T_<uint16_t>(),
         {T_<int32_t>(), T_<uint32_t>(), T_<int64_t>(), T_<uint64_t>(), T_<float>(), T_<double>()}},
        {T_<int32_t>(), {T_<int64_t>(), T_<float>(), T_<double>()}},
        {T_<uint32_t>(), {T_<int64_t>(), T_<uint64_t>(), T_<float>(), T_<double>()}},
        {T_<int64_t>(), {T_<float>(), T_<double>()}},
        {T_<uint64_t>(), {T_<float>(), T_<double>()}},
        {T_<float>(), {T_<double>()}},
    };
    return rows;
}

} // namespace

// For int32 into double, the int32 row lists double, so the answer is true. Double has no row, so
// double into float gives false.
bool ConversionUtils::IsImplicitlyAssignableFrom(const rttr::type& first, const rttr::type& second) {
    for (const Row& row : Table())
        if (row.first == first)
            for (const rttr::type& t : row.seconds)
                if (t == second) return true;
    return false;
}

} // namespace Vyre
