#pragma once
// The registered name of an enumeration value, for traces ("leveling SPLASH | NONE"); the number
// for a value without a name.

#include <rttr/type>
#include <string>

namespace platform {

template <typename E> std::string EnumName(E value) {
    const rttr::string_view name = rttr::type::get<E>().get_enumeration().value_to_name(value);
    if (name.empty()) return std::to_string(static_cast<long long>(value));
    return name.to_string();
}

} // namespace platform
