/*
 * Converts between reflected variants and the small set of kinds that expressions calculate with,
 * and gives those kinds names, text and equality. SetFromVariant is the way in: it widens small
 * integers, turns dead object references into null and keeps types it doesn't know as objects.
 * ToVariant is the way out and returns the kind held, which may be wider than the type that came
 * in. Object references are resolved through ExpressionObjects, so naming and comparing look at
 * the target and not at the handle.
 */
#include "platform/expr/ExpressionValue.h"

#include "platform/expr/ExpressionObjects.h"

#include <fmt/format.h>
#include <limits>
#include <rttr/type>

namespace platform {
namespace {

template <typename T> bool Holds(const rttr::variant& v) {
    return v.get_type() == rttr::type::get<T>();
}

// The reflected types a value converts from, looked up once: the lookup is a call per type.
struct KnownTypes {
    rttr::type f32 = rttr::type::get<float>(), f64 = rttr::type::get<double>();
    rttr::type i32 = rttr::type::get<std::int32_t>(), boolean = rttr::type::get<bool>();
    rttr::type v2 = rttr::type::get<glm::vec2>(), v3 = rttr::type::get<glm::vec3>();
    rttr::type text = rttr::type::get<std::string>(), color = rttr::type::get<Color>();
    rttr::type i64 = rttr::type::get<std::int64_t>();
};

const KnownTypes& Known() {
    static const KnownTypes known;
    return known;
}

// Writes the shortest digits that read back as the same double.
std::string NumberText(double v) {
    return fmt::format("{}", v);
}

} // namespace

ExpressionValue ExpressionValue::FromVariant(const rttr::variant& value) {
    ExpressionValue out;
    out.SetFromVariant(value);
    return out;
}

// Tests for exact types and not for convertibility, so each type has its own line. The types
// cached in Known come first and the rarer ones are looked up as needed.
void ExpressionValue::SetFromVariant(const rttr::variant& value) {
    if (!value.is_valid()) return SetNone();
    const rttr::type kind = value.get_type();
    const KnownTypes& known = Known();
    if (kind == known.f32) return Set(value.get_value<float>());
    if (kind == known.f64) return Set(value.get_value<double>());
    if (kind == known.i32) return Set(value.get_value<std::int32_t>());
    if (kind == known.boolean) return Set(value.get_value<bool>());
    if (kind == known.v2) return Set(value.get_value<glm::vec2>());
    if (kind == known.v3) return Set(value.get_value<glm::vec3>());
    if (kind == known.text) return Set(value.get_value<std::string>());
    if (kind == known.color) return Set(value.get_value<Color>());
    if (kind == known.i64) return Set(value.get_value<std::int64_t>());
    // The 8-bit and 16-bit types all fit into 32 bits. The braces forbid narrowing, so a wrong
    // target width would not compile.
    if (kind == rttr::type::get<std::int8_t>()) return Set(std::int32_t{value.get_value<std::int8_t>()});
    if (kind == rttr::type::get<std::uint8_t>()) return Set(std::int32_t{value.get_value<std::uint8_t>()});
    if (kind == rttr::type::get<std::int16_t>()) return Set(std::int32_t{value.get_value<std::int16_t>()});
    if (kind == rttr::type::get<std::uint16_t>()) return Set(std::int32_t{value.get_value<std::uint16_t>()});
    // A char becomes its number and not a text: 'A' arrives as 65.
    if (kind == rttr::type::get<char>()) return Set(std::int32_t{value.get_value<char>()});
    // Values up to 4294967295 don't fit a signed 32-bit integer, hence the 64-bit kind.
    if (kind == rttr::type::get<std::uint32_t>()) return Set(std::int64_t{value.get_value<std::uint32_t>()});
    if (kind == rttr::type::get<std::uint64_t>()) {
        const std::uint64_t u = value.get_value<std::uint64_t>();
        // Up to 9223372036854775807 the value stays an exact integer. Above that it becomes a
        // double, which may round the low digits.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Set(static_cast<std::int64_t>(u));
        return Set(static_cast<double>(u));
    }
    // Copied into a string, so the value doesn't depend on the lifetime of the characters.
    if (kind == rttr::type::get<const char*>()) return Set(std::string(value.get_value<const char*>()));
    // An empty handle or a destroyed target becomes null at this moment. An object that dies later
    // leaves the value's kind as OBJECT, so readers still have to go through ToObject.
    if (ExpressionObjects::IsObjectReference(value) && ExpressionObjects::ToObject(value) == nullptr)
        return SetNone();
    type = ExpressionType::OBJECT;
    // Keeps the variant as it came, whether it is a live reference or a type with no kind of its
    // own.
    object = value;
}

// The original width is not restored: a uint8 of 5 that came in through SetFromVariant leaves as
// an int32 of 5. Null gives an empty variant.
rttr::variant ExpressionValue::ToVariant() const {
    switch (Type()) {
    case ExpressionType::NONE:
        return {};
    case ExpressionType::BOOL:
        return Get<bool>();
    case ExpressionType::INT32:
        return Get<std::int32_t>();
    case ExpressionType::INT64:
        return Get<std::int64_t>();
    case ExpressionType::FLOAT:
        return Get<float>();
    case ExpressionType::DOUBLE:
        return Get<double>();
    case ExpressionType::STRING:
        return Get<std::string>();
    case ExpressionType::VECTOR2:
        return Get<glm::vec2>();
    case ExpressionType::VECTOR3:
        return Get<glm::vec3>();
    case ExpressionType::COLOR:
        return Get<Color>();
    case ExpressionType::OBJECT:
        return Object();
    }
    // Reached only when the kind is none of the enum's values.
    return {};
}

const char* ExpressionValue::KindName(ExpressionType type) {
    switch (type) {
    case ExpressionType::NONE:
        return "null";
    case ExpressionType::BOOL:
        return "bool";
    case ExpressionType::INT32:
        return "int32";
    case ExpressionType::INT64:
        return "int64";
    case ExpressionType::FLOAT:
        return "float";
    case ExpressionType::DOUBLE:
        return "double";
    case ExpressionType::STRING:
        return "string";
    case ExpressionType::VECTOR2:
        return "Vector2";
    case ExpressionType::VECTOR3:
        return "Vector3";
    case ExpressionType::COLOR:
        return "Color";
    case ExpressionType::OBJECT:
        return "object";
    }
    return "object";
}

// Gives the basic types the same names as KindName, so messages about a reflected type and about a
// value agree. Other types fall back to their reflected name.
std::string ExpressionValue::NameOf(const rttr::type& of) {
    using rttr::type;
    if (of == type::get<bool>()) return "bool";
    if (of == type::get<std::int32_t>()) return "int32";
    if (of == type::get<std::int64_t>()) return "int64";
    if (of == type::get<std::uint32_t>()) return "uint32";
    if (of == type::get<float>()) return "float";
    if (of == type::get<double>()) return "double";
    if (of == type::get<std::string>()) return "string";
    if (of == type::get<glm::vec2>()) return "Vector2";
    if (of == type::get<glm::vec3>()) return "Vector3";
    if (of == type::get<Color>()) return "Color";
    return of.get_name().to_string();
}

std::string ExpressionValue::TypeName() const {
    if (Type() != ExpressionType::OBJECT) return KindName(Type());
    const rttr::type type = Object().get_type();
    // Asks the live target for its type, so a handle is named after the object behind it. Without
    // a live target the type of the held variant is named.
    if (platform::Object* target = ExpressionObjects::ToObject(Object()))
        return rttr::type::get(*target).get_name().to_string();
    return type.get_name().to_string();
}

std::string ExpressionValue::ToText() const {
    switch (Type()) {
    case ExpressionType::NONE:
        return "null";
    case ExpressionType::BOOL:
        return Get<bool>() ? "true" : "false";
    case ExpressionType::INT32:
        return std::to_string(Get<std::int32_t>());
    case ExpressionType::INT64:
        return std::to_string(Get<std::int64_t>());
    case ExpressionType::FLOAT:
        return NumberText(Get<float>());
    case ExpressionType::DOUBLE:
        return NumberText(Get<double>());
    case ExpressionType::STRING:
        // Returned without quotes or escapes, so the text "null" and the null value read the same.
        return Get<std::string>();
    case ExpressionType::VECTOR2: {
        const glm::vec2& v = Get<glm::vec2>();
        return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ")";
    }
    case ExpressionType::VECTOR3: {
        const glm::vec3& v = Get<glm::vec3>();
        return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
    }
    case ExpressionType::COLOR: {
        const Color& c = Get<Color>();
        return "RGBA(" + NumberText(c.r) + ", " + NumberText(c.g) + ", " + NumberText(c.b) + ", " +
               NumberText(c.a) + ")";
    }
    case ExpressionType::OBJECT: {
        bool ok = false;
        std::string text = Object().to_string(&ok);
        // Types that rttr can't turn into text, or that turn into an empty one, are shown by their
        // type name.
        if (ok && !text.empty()) return text;
        return TypeName();
    }
    }
    return {};
}

// Tries the most exact comparison first: integers as integers, then numbers as doubles, then
// values of the same kind. Different kinds that are not both numeric are unequal, which is a
// result and not an error.
bool ExpressionValue::operator==(const ExpressionValue& other) const {
    double a = 0, b = 0;
    if (IsInteger() && other.IsInteger()) {
        // Widening to 64 bits keeps large integers apart. As doubles, 9007199254740993 and
        // 9007199254740992 would compare equal.
        const auto wide = [](const ExpressionValue& v) {
            return v.Type() == ExpressionType::INT32 ? std::int64_t{v.Get<std::int32_t>()}
                                                     : v.Get<std::int64_t>();
        };
        return wide(*this) == wide(other);
    }
    // Must come before the kind check, which would make numbers of different kinds unequal.
    if (ToDouble(a) && other.ToDouble(b)) return a == b;
    if (Type() != other.Type()) return false;
    switch (Type()) {
    case ExpressionType::NONE:
        return true;
    case ExpressionType::BOOL:
        return Get<bool>() == other.Get<bool>();
    case ExpressionType::STRING:
        return Get<std::string>() == other.Get<std::string>();
    case ExpressionType::VECTOR2:
        return Get<glm::vec2>() == other.Get<glm::vec2>();
    case ExpressionType::VECTOR3:
        return Get<glm::vec3>() == other.Get<glm::vec3>();
    case ExpressionType::COLOR:
        return Get<Color>() == other.Get<Color>();
    case ExpressionType::OBJECT: {
        // Compares targets, so a handle and a plain pointer to the same object are equal. Two
        // references whose targets are gone both resolve to null and are equal too.
        if (ExpressionObjects::IsObjectReference(Object()) &&
            ExpressionObjects::IsObjectReference(other.Object()))
            return ExpressionObjects::ToObject(Object()) == ExpressionObjects::ToObject(other.Object());
        // Anything else held as an object is left to the comparison of rttr's variant.
        return Object() == other.Object();
    }
    default:
        return false;
    }
}

} // namespace platform
