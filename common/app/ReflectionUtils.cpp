/*
 * Answers questions about classes and properties from RTTR's registry. GetAllTypeNames and
 * FindTypeName both resolve their text through GetTypeByName, and turn an unknown name into an
 * empty list or string.
 */
#include "common/app/ReflectionUtils.h"

namespace common {

bool ReflectionUtils::IsConstant(const rttr::property& field) {
    return IsReadOnly(field) && field.is_static();
}

bool ReflectionUtils::IsReadOnly(const rttr::property& field) {
    return field.is_readonly();
}

bool ReflectionUtils::IsStatic(const rttr::property& property) {
    return property.is_static();
}

std::vector<rttr::type> ReflectionUtils::GetAllTypes(const rttr::type& type) {
    std::vector<rttr::type> out;
    // is_derived_from also holds for the type itself, which is what keeps `type` in its own
    // result.
    for (const rttr::type& candidate : rttr::type::get_types())
        if (candidate.is_class() && !candidate.is_wrapper() && candidate.is_derived_from(type) &&
            !candidate.get_constructors().empty())
            out.push_back(candidate);
    return out;
}

rttr::type ReflectionUtils::GetTypeByName(const std::string& name) {
    if (rttr::type found = rttr::type::get_by_name(name); found.is_valid()) return found;
    return rttr::type::get_by_name(GetTypeNameWithoutAssembly(name));
}

std::vector<std::string> ReflectionUtils::GetAllTypeNames(const std::string& typeName) {
    std::vector<std::string> names;
    const rttr::type type = GetTypeByName(typeName);
    if (!type.is_valid()) return names;
    for (const rttr::type& found : GetAllTypes(type))
        names.emplace_back(found.get_name());
    return names;
}

std::string ReflectionUtils::FindTypeName(const std::string& name) {
    const rttr::type type = GetTypeByName(name);
    return type.is_valid() ? std::string(type.get_name()) : std::string();
}

std::string ReflectionUtils::GetTypeNameWithoutAssembly(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t colons = name.rfind("::");
    std::size_t start = 0;
    if (dot != std::string::npos) start = dot + 1;
    // The qualifier that ends later wins: in "a.b::C" the dot gives 2 and the colons give 5, so
    // "C" is returned. With neither present, start stays 0 and the whole name comes back.
    if (colons != std::string::npos && colons + 2 > start) start = colons + 2;
    return name.substr(start);
}

} // namespace common
