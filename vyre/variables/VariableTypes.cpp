/*
 * Maps each value type a variable can hold to a function that makes such a variable and to its
 * short name. All four queries read the same table, so a new type becomes known to them with one
 * entry. It also needs its line in VariableRegistration.cpp to be reflected.
 */
#include "vyre/variables/VariableTypes.h"

#include "vyre/variables/VariableOf.h"

#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>

namespace Vyre {
namespace {

using Maker = std::shared_ptr<Variable> (*)(const std::string&);

// The short name points to a string literal, which lives as long as the program, so nothing has to
// free or copy it.
struct Entry {
    Maker make;
    const char* shortName;
};

// Starts from T{}: 0 for an int, false for a bool, an empty handle for an object. Being a plain
// function, it can be stored in the table by address.
template <typename T> std::shared_ptr<Variable> MakeOf(const std::string& name) {
    return std::make_shared<VariableOf<T>>(name, T{});
}

const std::unordered_map<rttr::type, Entry>& Makers() {
    static const std::unordered_map<rttr::type, Entry> makers = {
        {rttr::type::get<bool>(), {&MakeOf<bool>, "bool"}},
        {rttr::type::get<int>(), {&MakeOf<int>, "int"}},
        {rttr::type::get<float>(), {&MakeOf<float>, "float"}},
        {rttr::type::get<double>(), {&MakeOf<double>, "double"}},
        {rttr::type::get<std::string>(), {&MakeOf<std::string>, "string"}},
        {rttr::type::get<glm::vec2>(), {&MakeOf<glm::vec2>, "Vector2"}},
        {rttr::type::get<glm::vec3>(), {&MakeOf<glm::vec3>, "Vector3"}},
        {rttr::type::get<platform::Color>(), {&MakeOf<platform::Color>, "Color"}},
        {rttr::type::get<platform::Ref<platform::Transform>>(),
         {&MakeOf<platform::Ref<platform::Transform>>, "Transform"}},
        {rttr::type::get<platform::Ref<platform::RectTransform>>(),
         {&MakeOf<platform::Ref<platform::RectTransform>>, "RectTransform"}},
    };
    return makers;
}

} // namespace

// The type must match an entry exactly; a 64-bit integer is not narrowed to int but gives null.
std::shared_ptr<Variable> VariableTypes::Make(const rttr::type& type, const std::string& name) {
    auto it = Makers().find(type);
    return it != Makers().end() ? it->second.make(name) : nullptr;
}

std::string VariableTypes::ShortName(const rttr::type& type) {
    auto it = Makers().find(type);
    if (it != Makers().end()) return it->second.shortName;
    return type.get_name().to_string();
}

// Scans the whole table, which is short, and the result does not depend on the map's order because
// no two entries share a short name. Case matters: "Vector2" gives glm::vec2, "vector2" gives
// void. Void is no entry itself, so it cannot be mistaken for a match.
rttr::type VariableTypes::ByShortName(const std::string& name) {
    for (const auto& [type, entry] : Makers())
        if (name == entry.shortName) return type;
    return rttr::type::get<void>();
}

bool VariableTypes::IsVariableType(const rttr::type& type) {
    return Makers().contains(type);
}

} // namespace Vyre
