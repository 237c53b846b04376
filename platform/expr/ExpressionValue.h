#pragma once
// The value an expression computes with: none, bool, 32-bit and 64-bit integers, 32-bit and 64-bit
// floats, text, 2- and 3-vectors, a colour, or any other reflected object (a transform handle, a
// node model, an enumeration value). Numbers, vectors and colours live inline, so evaluating a
// numeric expression never touches the heap; texts and objects carry their own storage.

#include "platform/math/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <rttr/variant.h>
#include <string>
#include <type_traits>

namespace platform {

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
    ExpressionValue() { scalar.d = 0; }
    ExpressionValue(bool v) : type(ExpressionType::BOOL) { scalar.b = v; }
    ExpressionValue(std::int32_t v) : type(ExpressionType::INT32) { scalar.i = v; }
    ExpressionValue(std::int64_t v) : type(ExpressionType::INT64) { scalar.l = v; }
    ExpressionValue(float v) : type(ExpressionType::FLOAT) { scalar.f = v; }
    ExpressionValue(double v) : type(ExpressionType::DOUBLE) { scalar.d = v; }
    ExpressionValue(std::string v) : type(ExpressionType::STRING), text(std::move(v)) { scalar.d = 0; }
    ExpressionValue(const char* v) : ExpressionValue(std::string(v)) {}
    ExpressionValue(const glm::vec2& v) : type(ExpressionType::VECTOR2) { scalar.v2 = v; }
    ExpressionValue(const glm::vec3& v) : type(ExpressionType::VECTOR3) { scalar.v3 = v; }
    ExpressionValue(const Color& v) : type(ExpressionType::COLOR) { scalar.c = v; }

    ExpressionValue(const ExpressionValue& other) { *this = other; }
    ExpressionValue(ExpressionValue&& other) noexcept { *this = std::move(other); }
    ExpressionValue& operator=(const ExpressionValue& other) {
        type = other.type;
        CopyScalar(other);
        if (type == ExpressionType::STRING) text = other.text;
        if (type == ExpressionType::OBJECT)
            object = other.object;
        else if (object)
            object.reset();
        return *this;
    }
    ExpressionValue& operator=(ExpressionValue&& other) noexcept {
        type = other.type;
        CopyScalar(other);
        if (type == ExpressionType::STRING) text = std::move(other.text);
        if (type == ExpressionType::OBJECT)
            object = std::move(other.object);
        else if (object)
            object.reset();
        return *this;
    }

    // In-place changes of kind, for hot paths: no temporary value is built and copied over.
    void SetNone() { Become(ExpressionType::NONE); }
    void Set(bool v) { Become(ExpressionType::BOOL), scalar.b = v; }
    void Set(std::int32_t v) { Become(ExpressionType::INT32), scalar.i = v; }
    void Set(std::int64_t v) { Become(ExpressionType::INT64), scalar.l = v; }
    void Set(float v) { Become(ExpressionType::FLOAT), scalar.f = v; }
    void Set(double v) { Become(ExpressionType::DOUBLE), scalar.d = v; }
    void Set(const glm::vec2& v) { Become(ExpressionType::VECTOR2), scalar.v2 = v; }
    void Set(const glm::vec3& v) { Become(ExpressionType::VECTOR3), scalar.v3 = v; }
    void Set(const Color& v) { Become(ExpressionType::COLOR), scalar.c = v; }
    void Set(std::string v) { Become(ExpressionType::STRING), text = std::move(v); }
    // See FromVariant.
    void SetFromVariant(const rttr::variant& value);

    // Any reflected value. Arithmetic types, texts, vectors and colours become the matching kind
    // (the smaller integer types widen to int32 or int64, an uint64 beyond int64 to double), an
    // empty variant or a null pointer or handle becomes none, everything else an object.
    static ExpressionValue FromVariant(const rttr::variant& value);
    // The value as a reflected value of its own kind (none: an empty variant).
    rttr::variant ToVariant() const;

    ExpressionType Type() const { return type; }
    bool IsNone() const { return type == ExpressionType::NONE; }
    bool IsNumber() const {
        return type == ExpressionType::INT32 || type == ExpressionType::INT64 ||
               type == ExpressionType::FLOAT || type == ExpressionType::DOUBLE;
    }
    bool IsInteger() const { return type == ExpressionType::INT32 || type == ExpressionType::INT64; }

    template <typename T> bool Is() const { return type == KindOf<T>(); }
    template <typename T> const T& Get() const;
    const rttr::variant& Object() const { return *object; }

    // The number as a double; false when the value is not a number.
    bool ToDouble(double& out) const {
        switch (type) {
        case ExpressionType::INT32:
            out = scalar.i;
            return true;
        case ExpressionType::INT64:
            out = static_cast<double>(scalar.l);
            return true;
        case ExpressionType::FLOAT:
            out = scalar.f;
            return true;
        case ExpressionType::DOUBLE:
            out = scalar.d;
            return true;
        default:
            return false;
        }
    }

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
    template <typename T> static constexpr ExpressionType KindOf() {
        if constexpr (std::is_same_v<T, bool>)
            return ExpressionType::BOOL;
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return ExpressionType::INT32;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return ExpressionType::INT64;
        else if constexpr (std::is_same_v<T, float>)
            return ExpressionType::FLOAT;
        else if constexpr (std::is_same_v<T, double>)
            return ExpressionType::DOUBLE;
        else if constexpr (std::is_same_v<T, std::string>)
            return ExpressionType::STRING;
        else if constexpr (std::is_same_v<T, glm::vec2>)
            return ExpressionType::VECTOR2;
        else if constexpr (std::is_same_v<T, glm::vec3>)
            return ExpressionType::VECTOR3;
        else if constexpr (std::is_same_v<T, Color>)
            return ExpressionType::COLOR;
        else
            return ExpressionType::OBJECT;
    }

    // Numbers, vectors and colours share one inline slot; texts and objects have their own members,
    // touched only by values of their kind, so copying a number never reaches them.
    union Scalar {
        bool b;
        std::int32_t i;
        std::int64_t l;
        float f;
        double d;
        glm::vec2 v2;
        glm::vec3 v3;
        Color c;
        Scalar() : c() {}
    };

    // Member by member: a value is usually copied right after it was set through a narrower
    // member, and a whole-slot load would have to wait for that store to reach memory.
    void CopyScalar(const ExpressionValue& other) {
        switch (other.type) {
        case ExpressionType::BOOL:
            scalar.b = other.scalar.b;
            break;
        case ExpressionType::INT32:
            scalar.i = other.scalar.i;
            break;
        case ExpressionType::INT64:
            scalar.l = other.scalar.l;
            break;
        case ExpressionType::FLOAT:
            scalar.f = other.scalar.f;
            break;
        case ExpressionType::DOUBLE:
            scalar.d = other.scalar.d;
            break;
        case ExpressionType::VECTOR2:
            scalar.v2 = other.scalar.v2;
            break;
        case ExpressionType::VECTOR3:
            scalar.v3 = other.scalar.v3;
            break;
        case ExpressionType::COLOR:
            scalar.c = other.scalar.c;
            break;
        default:
            break;
        }
    }

    void Become(ExpressionType kind) {
        type = kind;
        if (object) object.reset();
    }

    ExpressionType type = ExpressionType::NONE;
    Scalar scalar;
    std::string text;
    std::optional<rttr::variant> object;
};

template <typename T> const T& ExpressionValue::Get() const {
    if constexpr (std::is_same_v<T, bool>)
        return scalar.b;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return scalar.i;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return scalar.l;
    else if constexpr (std::is_same_v<T, float>)
        return scalar.f;
    else if constexpr (std::is_same_v<T, double>)
        return scalar.d;
    else if constexpr (std::is_same_v<T, std::string>)
        return text;
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return scalar.v2;
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return scalar.v3;
    else if constexpr (std::is_same_v<T, Color>)
        return scalar.c;
    else
        static_assert(sizeof(T) == 0, "not a kind of ExpressionValue");
}

} // namespace platform
