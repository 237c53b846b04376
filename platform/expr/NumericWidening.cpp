/*
 * Answers whether one numeric type widens implicitly to another by finding the source type's row
 * of permitted targets and scanning it for an exact match.
 */
#include "platform/expr/NumericWidening.h"

#include <cstdint>
#include <initializer_list>

namespace platform {
namespace {

// The table has a decimal column too; no value of ours is a decimal.
bool In(const rttr::type& t, std::initializer_list<rttr::type> types) {
    for (const rttr::type& candidate : types)
        if (candidate == t) return true;
    return false;
}

} // namespace

bool NumericWidening::Widens(const rttr::type& from, const rttr::type& to) {
    using rttr::type;
    const type i16 = type::get<std::int16_t>(), u16 = type::get<std::uint16_t>();
    const type i32 = type::get<std::int32_t>(), u32 = type::get<std::uint32_t>();
    const type i64 = type::get<std::int64_t>(), u64 = type::get<std::uint64_t>();
    const type f32 = type::get<float>(), f64 = type::get<double>();
    // Plain char is a distinct type from int8_t and uint8_t, so it needs its own row.
    if (from == type::get<char>()) return In(to, {u16, i32, u32, i64, u64, f32, f64});
    // Signed sources list no unsigned target, since -1 has no equal there.
    if (from == type::get<std::int8_t>()) return In(to, {i16, i32, i64, f32, f64});
    if (from == type::get<std::uint8_t>()) return In(to, {i16, u16, i32, u32, i64, u64, f32, f64});
    if (from == i16) return In(to, {i32, i64, f32, f64});
    if (from == u16) return In(to, {i32, u32, i64, u64, f32, f64});
    if (from == i32) return In(to, {i64, f32, f64});
    if (from == u32) return In(to, {i64, u64, f32, f64});
    // Range decides here, not precision: int64 16777217 widens to float, which rounds it to
    // 16777216.
    if (from == i64 || from == u64) return In(to, {f32, f64});
    if (from == f32) return to == f64;
    // Sources without a row, such as double and bool, widen to nothing.
    return false;
}

} // namespace platform
