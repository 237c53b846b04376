#pragma once
// Turns JSON values into reflected values of a given type and back. Content (scenes, templates, data
// assets) and the automation console both set registered fields by name with JSON, so every rule about
// what JSON a field accepts, and every error text about it, lives here.
//
// What each kind of type accepts (and how it is written):
//   bool                  true / false only.
//   integers              JSON integers, or numbers with no fraction (2.0), range-checked for the type.
//   float, double         any JSON number; a float must be within float range.
//   std::string           JSON text.
//   enumerations          the exact name of a member, or an integer equal to a member's value;
//                         written as the member name. Registered with rttr::registration::enumeration.
//   Vector2/3/4           {"x","y"(,"z")(,"w")} with missing components 0, or [x, y(, z)(, w)] of exactly
//                         that many numbers; written as the object form.
//   Vector2Int            the same with integers.
//   Quaternion            {"x","y","z","w"} as the quaternion itself, or {"x","y","z"} without "w" as
//                         Euler angles in degrees (missing ones 0). Y is up; the rotations are about the
//                         world axes and applied Z first, then X, then Y (roll, pitch, yaw), so the result is
//                         Ry * Rx * Rz. Written as {"x","y","z","w"}.
//   Color                 "#RRGGBB" or "#RRGGBBAA", or {"r","g","b"(,"a")} with a = 1 when missing;
//                         written as {"r","g","b","a"}.
//   std::vector<T>        a JSON array of at most MAX_LIST_LENGTH elements; every element starts from
//                         a default T.
//   records               classes registered by value (constructor<>()(policy::ctor::as_object)) with
//                         properties: a JSON object of fields. Fields not mentioned keep the value they
//                         had; an unknown field is an error. Written as an object of every writable field
//                         (read-only fields are left out so the result reads back).
//   anything else         only through a converter registered with RegisterConverter.
// Null is never accepted for these types: the JSON must say a value.
//
// An error names the path of the value inside the object being read in Error::field and says what
// is wrong in Error::message, rendered `stages[3].enemyCount: expected an integer, got "abc"`;
// callers fill in the file and object.

#include "platform/core/Result.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <rttr/type>
#include <string>
#include <string_view>

namespace platform {

// What a reader of content knows beyond the JSON itself (the file being loaded, the objects already
// made). Opaque here: only custom converters look inside.
class JsonReadContext {
public:
    virtual ~JsonReadContext() = default;
    // What is wrong with a value just read into `property` beyond its type (a number outside the
    // field's range), or empty. Content readers hold fields to their rules here; a read without a
    // context checks types alone.
    virtual std::string FieldProblem(const rttr::property& property, const rttr::variant& value) const {
        (void)property;
        (void)value;
        return {};
    }
};

// fieldPath is the path of the value being read, for error texts.
using JsonToVariantFn =
    std::function<Result<rttr::variant>(const nlohmann::json& value, const rttr::type& target,
                                        JsonReadContext* ctx, const std::string& fieldPath)>;
using VariantToJsonFn = std::function<nlohmann::json(const rttr::variant& value)>;

class JsonValue {
public:
    // Longer lists are refused: content and commands are small, and the limit keeps a mistyped or
    // hostile file from making the reader allocate without bound.
    static constexpr std::size_t MAX_LIST_LENGTH = 100000;

    // Hands one type to outside code (object handles, asset references), wherever it appears: as the
    // target, as a field, as a vector element. The reader must return a variant holding exactly `type`.
    // Register at start-up, before content is read; registering a type again replaces its converter.
    static void RegisterConverter(const rttr::type& type, JsonToVariantFn read, VariantToJsonFn write);

    // JSON -> a new value of `target`. Vectors and records start from target.create(), so a vector type
    // read on its own needs a registered constructor; ReadInto needs none.
    static Result<rttr::variant> Read(const nlohmann::json& value, const rttr::type& target,
                                      JsonReadContext* ctx, const std::string& fieldPath);

    // JSON over an existing value, keeping its type: records keep the fields the JSON does not mention,
    // vectors take exactly the array's elements. On error `target` may be partly changed.
    static Status ReadInto(const nlohmann::json& value, rttr::variant& target, JsonReadContext* ctx,
                           const std::string& fieldPath);

    // value -> JSON. Fails for types this module cannot write, naming the field path inside the value.
    static Result<nlohmann::json> Write(const rttr::variant& value);

    // Sets one property from JSON, starting from its current value (see ReadInto).
    static Status SetField(rttr::instance object, const std::string& field, const nlohmann::json& value,
                           JsonReadContext* ctx, const std::string& fieldPathPrefix = "");

    // Sets every member of a JSON object as a field, keys in `skip` aside (e.g. "type"). Stops at the
    // first error; fields set before it stay set.
    static Status SetFields(rttr::instance object, const nlohmann::json& fields, JsonReadContext* ctx,
                            std::initializer_list<std::string_view> skip = {},
                            const std::string& fieldPathPrefix = "");

    // Reads one property (read-only ones too) as JSON.
    static Result<nlohmann::json> GetField(rttr::instance object, const std::string& field);

    // Whether values of `type` are read and written whole by this module (numbers, texts, enumerations,
    // vectors and colours, and types with a registered converter) rather than field by field or element
    // by element. Walkers of object graphs hand such values here and walk the rest themselves.
    static bool IsWhole(const rttr::type& type);

    // The name error texts use for a type: "int32", "std::vector<Stage>", "Vector3".
    static std::string TypeName(const rttr::type& type);
};

} // namespace platform
