#pragma once
// The value an expression computes with: none, bool, 32-bit and 64-bit integers, 32-bit and 64-bit
// floats, text, 2- and 3-vectors, a colour, or any other reflected object (a transform handle, a
// node model, an enumeration value). Numbers, vectors and colours live inline, so evaluating a
// numeric expression never touches the heap; texts and objects carry their own storage.

#include "platform/math/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <rttr/variant.h>
#include <string>
#include <variant>

namespace platform {

// The order follows the alternatives of ExpressionValue's storage.
enum class ExpressionType : std::uint8_t {
    NONE,
    BOOL,
    INT32,
    INT64,
    FLOAT,
    DOUBLE,
    STRING,
    VECTOR2,
    VECTOR3,
    COLOR,
    OBJECT,
};

class ExpressionValue {
public:
    ExpressionValue() = default;
    ExpressionValue(bool v) : data(v) {}
    ExpressionValue(std::int32_t v) : data(v) {}
    ExpressionValue(std::int64_t v) : data(v) {}
    ExpressionValue(float v) : data(v) {}
    ExpressionValue(double v) : data(v) {}
    ExpressionValue(std::string v) : data(std::move(v)) {}
    ExpressionValue(const char* v) : data(std::string(v)) {}
    ExpressionValue(const glm::vec2& v) : data(v) {}
    ExpressionValue(const glm::vec3& v) : data(v) {}
    ExpressionValue(const Color& v) : data(v) {}

    // Any reflected value. Arithmetic types, texts, vectors and colours become the matching kind
    // (the smaller integer types widen to int32 or int64, an uint64 beyond int64 to double), an
    // empty variant or a null pointer or handle becomes none, everything else an object.
    static ExpressionValue FromVariant(const rttr::variant& value);
    // The value as a reflected value of its own kind (none: an empty variant).
    rttr::variant ToVariant() const;

    ExpressionType Type() const { return static_cast<ExpressionType>(data.index()); }
    bool IsNone() const { return Type() == ExpressionType::NONE; }
    bool IsNumber() const; // an integer or a float of either size
    bool IsInteger() const;

    template <typename T> bool Is() const { return std::holds_alternative<T>(data); }
    template <typename T> const T& Get() const { return std::get<T>(data); }
    const rttr::variant& Object() const { return std::get<rttr::variant>(data); }

    // The number as a double; false when the value is not a number.
    bool ToDouble(double& out) const;

    // The name error texts use: "int32", "double", "string", "Vector2", an object's reflected type.
    std::string TypeName() const;
    static const char* KindName(ExpressionType type);
    // The same names for a reflected type: "int32" for std::int32_t, "string" for std::string; other
    // types by their reflected name ("void" for no type).
    static std::string NameOf(const rttr::type& type);
    // The text form: "true", "12", "0.5", "(1, 2)", an object's reflected text or its type name;
    // "null" for none.
    std::string ToText() const;

    bool operator==(const ExpressionValue& other) const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, glm::vec2,
                 glm::vec3, Color, rttr::variant>
        data;
};

} // namespace platform
