/*
 * Converts between JSON and RTTR variants by recursive descent over the value and its type.
 * Reading and writing try the same order: a registered converter, a built-in codec, an
 * enumeration, a sequence, then a record of properties. Types of the first three kinds are made
 * whole, while sequences and records are filled in place, one element or property at a time. A
 * Path chain travels down with the recursion and becomes text for errors and for converters. The
 * first error ends the walk and is returned to the caller.
 */
#include "platform/reflect/JsonValue.h"

#include "platform/math/Color.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

using nlohmann::json;

// Where a value sits inside what is being read or written. Kept as a chain of views and only turned
// into text for an error, so reading content that is right builds no strings.
struct Path {
    // Points at the caller's Path, usually on its stack, and field views someone else's text, so a
    // Path must not outlive the call that made it.
    const Path* parent = nullptr;
    std::string_view field; // unused when isIndex
    std::size_t index = 0;
    bool isIndex = false;

    // The child keeps a pointer to this object, so the parent has to stay alive while the child is
    // in use. Passing the result straight into a call is fine.
    Path Field(std::string_view name) const { return Path{this, name, 0, false}; }
    Path Index(std::size_t i) const { return Path{this, {}, i, true}; }

    void AppendTo(std::string& out) const {
        // Parents write first, so the text runs from the root down: field "stages", index 3, field
        // "enemies" gives stages[3].enemies. An index takes no dot before it, and neither does the
        // first field.
        if (parent) parent->AppendTo(out);
        if (isIndex) {
            out += '[';
            out += std::to_string(index);
            out += ']';
        } else if (!field.empty()) {
            if (!out.empty()) out += '.';
            out += field;
        }
    }
    std::string Text() const {
        std::string out;
        AppendTo(out);
        return out;
    }
};

Error Fail(const Path& at, std::string_view message) {
    return FieldError(at.Text(), std::string(message));
}

template <typename T> Error ErrorOf(const Result<T>& result) {
    return result.GetError();
}

// Writes `value` compactly, but stops descending once `out` is past `limit`: every level adds a
// bracket, so a value nested a million deep costs no more stack or time than a short one.
void AppendShort(const json& value, std::string& out, std::size_t limit) {
    // The limit is tested between elements, so one long string can still overshoot it; ValueText
    // does the final cut.
    if (value.is_array() || value.is_object()) {
        const bool object = value.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) {
                // Dumping the key as a JSON string adds the quotes and escapes. The replace
                // handler substitutes bad UTF-8, where the default handler would throw in the
                // middle of reporting an error.
                out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace);
                out += ':';
            }
            AppendShort(it.value(), out, limit);
        }
        // The loop leaves elements out just when out has already passed the limit. ValueText then
        // shortens the text, so a closing bracket here never makes a cut value look complete.
        out += object ? '}' : ']';
        return;
    }
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (value.is_number_float()) {
        // Authors write 1e40, not the 1e+40 the serialiser prints.
        if (auto plus = text.find("e+"); plus != std::string::npos) text.erase(plus + 1, 1);
    }
    out += text;
}

// The JSON as the author wrote it, short enough to sit in one error line.
std::string ValueText(const json& value) {
    constexpr std::size_t MAX_LENGTH = 60;
    std::string text;
    AppendShort(value, text, MAX_LENGTH);
    if (text.size() > MAX_LENGTH) {
        // Leaves three bytes for the dots: a 61-byte text is cut to 57 and ends at 60.
        std::size_t cut = MAX_LENGTH - 3;
        // A byte of the form 10xxxxxx continues a character. Stepping back until the byte at the
        // cut starts one drops a split character entirely.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // whole UTF-8 characters
        text.resize(cut);
        text += "...";
    }
    return text;
}

std::string Got(const json& value) {
    return ", got " + ValueText(value);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "\"" + std::string at -O2.
std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

// ---- custom converters ----

struct Converter {
    // Either function may run on several threads at once, since lookups share the lock and the
    // calls happen after it is released.
    JsonToVariantFn read;
    VariantToJsonFn write;
};

struct ConverterRegistry {
    // Lookups take it shared and RegisterConverter takes it exclusively, so reading values in
    // parallel does not serialise on the registry.
    std::shared_mutex mutex;
    std::unordered_map<rttr::type, std::shared_ptr<const Converter>> byType;
};

ConverterRegistry& Converters() {
    static ConverterRegistry registry;
    return registry;
}

// Shared so that a converter replaced while another thread is inside it stays alive until it returns.
std::shared_ptr<const Converter> FindConverter(const rttr::type& type) {
    ConverterRegistry& registry = Converters();
    // Held for the lookup alone. The converter runs unlocked, so it may call back into JsonValue
    // or register another converter without deadlocking.
    std::shared_lock lock(registry.mutex);
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

Result<rttr::variant> CallConverter(const Converter& converter, const json& value, const rttr::type& target,
                                    JsonReadContext* ctx, const Path& at) {
    // The path becomes text here even when the read succeeds, because a converter takes a string
    // and not a Path.
    Result<rttr::variant> result = converter.read(value, target, ctx, at.Text());
    // The type must match exactly. A converter for T that returned a T* would otherwise fail
    // later, at the store into a property or list, with an error that does not point at the
    // converter.
    if (result.Ok() && result.Value().get_type() != target) {
        return Fail(at, "the converter for " + JsonValue::TypeName(target) + " returned a value of type " +
                            JsonValue::TypeName(result.Value().get_type()));
    }
    return result;
}

// ---- numbers ----

template <typename T> std::string IntegerName() {
    if constexpr (std::is_same_v<T, char>) {
        return "char";
    } else {
        // Named by width, not by C++ keyword: unsigned short gives "uint16", and long gives
        // "int32" or "int64" depending on the platform.
        return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
    }
}

template <typename T> Result<T> ReadInteger(const json& value, const Path& at) {
    // std::in_range refuses plain char; it has the range of one of the other two.
    using Checked =
        std::conditional_t<std::is_same_v<T, char>,
                           std::conditional_t<std::is_signed_v<char>, signed char, unsigned char>, T>;
    // Has to come before the signed test, because is_number_integer is also true for unsigned
    // values. Read as int64, 18446744073709551615 would turn into -1 and pass for a signed type.
    if (value.is_number_unsigned()) {
        if (const auto u = value.get<std::uint64_t>(); std::in_range<Checked>(u)) return static_cast<T>(u);
    } else if (value.is_number_integer()) {
        if (const auto s = value.get<std::int64_t>(); std::in_range<Checked>(s)) return static_cast<T>(s);
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // Whole floats are welcome, so 3.0 and 1e3 read as 3 and 1000 while 3.5 is refused. NaN
        // differs from itself and is refused here too; infinity passes and fails the range test
        // below.
        if (d != std::trunc(d)) return Fail(at, "expected an integer" + Got(value));
        // max + 1 is a power of two, so unlike max itself it is exact as a double.
        constexpr double LOW = static_cast<double>(std::numeric_limits<Checked>::min());
        // For int32, max / 2 + 1 is 1073741824 and doubling gives exactly 2147483648. For uint8 it
        // is 128, then 256. Halving first keeps the integer step from overflowing.
        constexpr double HIGH_EXCLUSIVE =
            static_cast<double>(std::numeric_limits<Checked>::max() / 2 + 1) * 2.0;
        if (d >= LOW && d < HIGH_EXCLUSIVE) return static_cast<T>(d);
    } else {
        return Fail(at, "expected an integer" + Got(value));
    }
    // Reached by the numeric branches whose value did not fit, such as 300 for uint8.
    return Fail(at, ValueText(value) + " is out of range for " + IntegerName<T>() + " (" +
                        std::to_string(std::numeric_limits<Checked>::min()) + " to " +
                        std::to_string(std::numeric_limits<Checked>::max()) + ")");
}

template <typename T> Result<T> ReadFloat(const json& value, const Path& at) {
    if (!value.is_number()) return Fail(at, "expected a number" + Got(value));
    // Integers are accepted too and converted, so an author may write 2 for 2.0.
    const double d = value.get<double>();
    if constexpr (std::is_same_v<T, float>) {
        // Tested while still a double, because casting a value beyond float's range is undefined:
        // 1e39 stops here.
        if (std::fabs(d) > std::numeric_limits<float>::max()) {
            return Fail(at, ValueText(value) + " is out of range for float (-3.4e38 to 3.4e38)");
        }
    }
    return static_cast<T>(d);
}

Result<json> WriteDouble(double d, const Path& at) {
    // JSON has no NaN or infinity; a file with null in their place would not read back.
    if (!std::isfinite(d)) return Fail(at, std::to_string(d) + " cannot be written as JSON");
    return json(d);
}

Result<json> WriteFloat(float f, const Path& at) {
    // Widened directly, 0.1f would be saved as 0.10000000149011612; going through the shortest text
    // that reads back as the same float saves 0.1.
    char text[32];
    // Without a precision, to_chars prints the fewest digits that read back as the same float. An
    // infinity prints as text and parses back to infinity, so WriteDouble still refuses it.
    const auto printed = std::to_chars(text, text + sizeof(text), f);
    double d = f;
    if (printed.ec == std::errc()) std::from_chars(text, printed.ptr, d);
    return WriteDouble(d, at);
}

// ---- vectors, quaternions, colours ----

constexpr std::string_view COMPONENT_NAMES[] = {"x", "y", "z", "w"};

int ComponentIndex(std::string_view key, int count) {
    // The count limits which names are known, so "w" is index 3 for a vec4 but -1, an unknown
    // component, for a vec3.
    for (int i = 0; i < count; ++i) {
        if (key == COMPONENT_NAMES[i]) return i;
    }
    return -1;
}

std::string ComponentList(int count, bool quoted) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        out += quoted ? Quoted(COMPONENT_NAMES[i]) : std::string(COMPONENT_NAMES[i]);
    }
    return out;
}

template <typename T> Result<T> ReadComponent(const json& value, const Path& at) {
    if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat<T>(value, at);
    } else {
        return ReadInteger<T>(value, at);
    }
}

template <typename T> Result<json> WriteComponent(T value, const Path& at) {
    if constexpr (std::is_floating_point_v<T>) {
        return WriteFloat(value, at);
    } else {
        return json(value);
    }
}

template <glm::length_t N, typename T> Result<rttr::variant> ReadVector(const json& value, const Path& at) {
    using Vector = glm::vec<N, T>;
    // Starts at zero because the object form may leave components out: {"x": 2} reads into a vec3
    // as (2, 0, 0). The array form has no such leeway and must hold exactly N elements.
    Vector out(T(0));
    if (value.is_array() && value.size() == N) {
        for (glm::length_t i = 0; i < N; ++i) {
            Result<T> component = ReadComponent<T>(value[i], at.Index(i));
            if (!component) return ErrorOf(component);
            out[i] = component.Value();
        }
        return rttr::variant(out);
    }
    const std::string typeName = JsonValue::TypeName(rttr::type::get<Vector>());
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const int index = ComponentIndex(it.key(), N);
            if (index < 0) {
                return Fail(at, "unknown component " + Quoted(it.key()) + " of " + typeName +
                                    " (components: " + ComponentList(N, false) + ")");
            }
            Result<T> component = ReadComponent<T>(it.value(), at.Field(it.key()));
            if (!component) return ErrorOf(component);
            out[index] = component.Value();
        }
        return rttr::variant(out);
    }
    // Also reached by an array of the wrong length, so the message names the expected count as
    // well as the element kind.
    const char* elements = std::is_floating_point_v<T> ? " numbers" : " integers";
    return Fail(at, "expected " + typeName + " as {" + ComponentList(N, true) + "} or an array of " +
                        std::to_string(N) + elements + Got(value));
}

template <glm::length_t N, typename T> Result<json> WriteVector(const rttr::variant& value, const Path& at) {
    const auto& vector = value.get_value<glm::vec<N, T>>();
    // Written by component name, a form ReadVector takes back. Floats go through WriteFloat, so a
    // NaN component fails with its own path, such as position.y.
    json out = json::object();
    for (glm::length_t i = 0; i < N; ++i) {
        Result<json> component = WriteComponent(vector[i], at.Field(COMPONENT_NAMES[i]));
        if (!component) return component;
        out[std::string(COMPONENT_NAMES[i])] = std::move(component).Value();
    }
    return out;
}

glm::quat EulerDegreesToQuaternion(float x, float y, float z) {
    const glm::quat roll = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
    const glm::quat pitch = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
    const glm::quat yaw = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
    // The rightmost factor acts first: roll about z, then pitch about x, then yaw about y. With
    // (0, 90, 0) just the yaw turns, taking (0, 0, 1) to (1, 0, 0). Another order would change the
    // meaning of angles already in content.
    return yaw * pitch * roll;
}

Result<rttr::variant> ReadQuaternion(const json& value, const Path& at) {
    if (!value.is_object()) {
        return Fail(
            at, R"(expected a quaternion {"x", "y", "z", "w"} or Euler angles in degrees {"x", "y", "z"})" +
                    Got(value));
    }
    float c[4] = {0, 0, 0, 0};
    // The presence of the "w" key chooses the format, not its value: {"y": 1, "w": 0} is a half
    // turn about y as a quaternion, while {"y": 1} is one degree of yaw.
    bool hasW = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const int index = ComponentIndex(it.key(), 4);
        if (index < 0) {
            return Fail(at, "unknown component " + Quoted(it.key()) + " of " +
                                JsonValue::TypeName(rttr::type::get<glm::quat>()) +
                                " (components: x, y, z, w)");
        }
        Result<float> component = ReadFloat<float>(it.value(), at.Field(it.key()));
        if (!component) return ErrorOf(component);
        c[index] = component.Value();
        hasW = hasW || index == 3;
    }
    if (!hasW) return rttr::variant(EulerDegreesToQuaternion(c[0], c[1], c[2]));
    // Assigned by member name because glm's four-number constructor takes w first, unlike the x,
    // y, z, w order of c. The components are stored as given, without normalising.
    glm::quat q;
    q.x = c[0];
    q.y = c[1];
    q.z = c[2];
    q.w = c[3];
    return rttr::variant(q);
}

Result<json> WriteQuaternion(const rttr::variant& value, const Path& at) {
    const auto& q = value.get_value<glm::quat>();
    // Includes w even when it is zero. Without that key ReadQuaternion would take x, y and z for
    // degrees.
    const float c[4] = {q.x, q.y, q.z, q.w};
    json out = json::object();
    for (int i = 0; i < 4; ++i) {
        Result<json> component = WriteFloat(c[i], at.Field(COMPONENT_NAMES[i]));
        if (!component) return component;
        out[std::string(COMPONENT_NAMES[i])] = std::move(component).Value();
    }
    return out;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha stays 1 for the seven-character form, whose loop ends after three pairs; the
    // nine-character form fills a fourth.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const char* first = text.data() + 1 + i * 2;
        unsigned byte = 0;
        const auto parsed = std::from_chars(first, first + 2, byte, 16);
        // from_chars stops at the first character that is not a hex digit, so "1G" parses as 1
        // with one character used. Comparing the end pointer refuses it. A good pair such as "80"
        // is 128, stored as 128 / 255, about 0.502.
        if (parsed.ec != std::errc() || parsed.ptr != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

constexpr std::string_view CHANNEL_NAMES[] = {"r", "g", "b", "a"};

Result<rttr::variant> ReadColor(const json& value, const Path& at) {
    if (value.is_string()) {
        if (auto color = ParseHexColor(value.get_ref<const std::string&>())) return rttr::variant(*color);
        return Fail(at, ValueText(value) + R"( is not a colour: expected "#RRGGBB" or "#RRGGBBAA")");
    }
    if (!value.is_object()) {
        return Fail(at, R"(expected a colour "#RRGGBB", "#RRGGBBAA" or {"r", "g", "b", "a"})" + Got(value));
    }
    float channels[4] = {0, 0, 0, 1};
    // Alpha counts as seen from the start and defaults to 1, so {"r": 1, "g": 0, "b": 0} is opaque
    // red.
    bool seen[4] = {false, false, false, true};
    for (auto it = value.begin(); it != value.end(); ++it) {
        int index = -1;
        for (int i = 0; i < 4; ++i) {
            if (it.key() == CHANNEL_NAMES[i]) index = i;
        }
        if (index < 0)
            return Fail(at, "unknown component " + Quoted(it.key()) + " of Color (components: r, g, b, a)");
        Result<float> channel = ReadFloat<float>(it.value(), at.Field(it.key()));
        if (!channel) return ErrorOf(channel);
        channels[index] = channel.Value();
        seen[index] = true;
    }
    // Only alpha has an obvious default; a colour without, say, green is more likely a slip.
    for (int i = 0; i < 3; ++i) {
        if (!seen[i]) return Fail(at, "colour is missing " + Quoted(CHANNEL_NAMES[i]));
    }
    return rttr::variant(Color(channels[0], channels[1], channels[2], channels[3]));
}

Result<json> WriteColor(const rttr::variant& value, const Path& at) {
    const auto& color = value.get_value<Color>();
    // Written as channel numbers, not hex, so values between the 1/255 steps or outside 0 to 1
    // survive a save and reload.
    const float channels[4] = {color.r, color.g, color.b, color.a};
    json out = json::object();
    for (int i = 0; i < 4; ++i) {
        Result<json> channel = WriteFloat(channels[i], at.Field(CHANNEL_NAMES[i]));
        if (!channel) return channel;
        out[std::string(CHANNEL_NAMES[i])] = std::move(channel).Value();
    }
    return out;
}

// ---- the types read and written without reflection of their insides ----

struct Codec {
    std::string name; // empty: the registered type name reads well already
    // Plain function pointers, so the lambdas given to a Codec cannot capture; what they need
    // comes in through the value and the path.
    Result<rttr::variant> (*read)(const json&, const Path&);
    Result<json> (*write)(const rttr::variant&, const Path&);
};

using CodecMap = std::unordered_map<rttr::type, Codec>;

template <typename T> void AddInteger(CodecMap& codecs) {
    codecs.emplace(rttr::type::get<T>(),
                   Codec{IntegerName<T>(),
                         [](const json& value, const Path& at) -> Result<rttr::variant> {
                             Result<T> number = ReadInteger<T>(value, at);
                             if (!number) return ErrorOf(number);
                             return rttr::variant(number.Value());
                         },
                         [](const rttr::variant& value, const Path&) -> Result<json> {
                             return json(value.get_value<T>());
                         }});
}

template <typename T> void AddFloat(CodecMap& codecs, std::string name) {
    codecs.emplace(rttr::type::get<T>(),
                   Codec{std::move(name),
                         [](const json& value, const Path& at) -> Result<rttr::variant> {
                             Result<T> number = ReadFloat<T>(value, at);
                             if (!number) return ErrorOf(number);
                             return rttr::variant(number.Value());
                         },
                         [](const rttr::variant& value, const Path& at) -> Result<json> {
                             // Floats take the shortest-text route and doubles go out directly,
                             // since a double is already what json stores.
                             if constexpr (std::is_same_v<T, float>) {
                                 return WriteFloat(value.get_value<float>(), at);
                             } else {
                                 return WriteDouble(value.get_value<T>(), at);
                             }
                         }});
}

const CodecMap& Codecs() {
    // Built once on first use, with thread-safe initialisation, and const from then on. That is
    // why FindCodec needs no lock and can return pointers into the map.
    static const CodecMap codecs = [] {
        CodecMap m;
        m.emplace(rttr::type::get<bool>(),
                  Codec{"bool",
                        [](const json& value, const Path& at) -> Result<rttr::variant> {
                            if (!value.is_boolean()) return Fail(at, "expected true or false" + Got(value));
                            return rttr::variant(value.get<bool>());
                        },
                        [](const rttr::variant& value, const Path&) -> Result<json> {
                            return json(value.get_value<bool>());
                        }});
        // These are distinct types to C++ and RTTR even where two share a width, such as long and
        // long long on many platforms, so each needs its own entry.
        AddInteger<char>(m);
        AddInteger<signed char>(m);
        AddInteger<unsigned char>(m);
        AddInteger<short>(m);
        AddInteger<unsigned short>(m);
        AddInteger<int>(m);
        AddInteger<unsigned int>(m);
        AddInteger<long>(m);
        AddInteger<unsigned long>(m);
        AddInteger<long long>(m);
        AddInteger<unsigned long long>(m);
        AddFloat<float>(m, "float");
        AddFloat<double>(m, "double");
        m.emplace(rttr::type::get<std::string>(),
                  Codec{"std::string",
                        [](const json& value, const Path& at) -> Result<rttr::variant> {
                            if (!value.is_string()) return Fail(at, "expected a text" + Got(value));
                            return rttr::variant(value.get<std::string>());
                        },
                        [](const rttr::variant& value, const Path&) -> Result<json> {
                            return json(value.get_value<std::string>());
                        }});
        m.emplace(rttr::type::get<glm::vec2>(), Codec{"", &ReadVector<2, float>, &WriteVector<2, float>});
        m.emplace(rttr::type::get<glm::vec3>(), Codec{"", &ReadVector<3, float>, &WriteVector<3, float>});
        m.emplace(rttr::type::get<glm::vec4>(), Codec{"", &ReadVector<4, float>, &WriteVector<4, float>});
        m.emplace(rttr::type::get<glm::ivec2>(), Codec{"", &ReadVector<2, int>, &WriteVector<2, int>});
        m.emplace(rttr::type::get<glm::quat>(), Codec{"", &ReadQuaternion, &WriteQuaternion});
        m.emplace(rttr::type::get<Color>(), Codec{"", &ReadColor, &WriteColor});
        return m;
    }();
    return codecs;
}

const Codec* FindCodec(const rttr::type& type) {
    const CodecMap& codecs = Codecs();
    auto found = codecs.find(type);
    return found == codecs.end() ? nullptr : &found->second;
}

// ---- enumerations ----

std::string MemberList(const rttr::enumeration& enumeration, bool withValues) {
    std::string out;
    for (rttr::string_view name : enumeration.get_names()) {
        if (!out.empty()) out += ", ";
        out += name.to_string();
        if (withValues) {
            out += '=';
            out += std::to_string(enumeration.name_to_value(name).to_int64());
        }
    }
    return out;
}

bool MemberEquals(const rttr::variant& member, const json& value) {
    bool ok = false;
    // Values above the signed maximum are compared as uint64. Through int64 they would wrap to
    // negative numbers and could equal a negative member.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
        // The conversion on the left runs first and sets ok, which is then read on the right. A
        // member that cannot be converted never counts as equal.
        return member.to_uint64(&ok) == value.get<std::uint64_t>() && ok;
    }
    return member.to_int64(&ok) == value.get<std::int64_t>() && ok;
}

Result<rttr::variant> ReadEnum(const json& value, const rttr::type& type, const Path& at) {
    const rttr::enumeration enumeration = type.get_enumeration();
    const std::string typeName = JsonValue::TypeName(type);
    if (!enumeration.is_valid()) return Fail(at, "enumeration " + typeName + " has no registered members");
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        // The length is passed along, so the name is compared whole and case matters. An unknown
        // name comes back as an invalid variant.
        rttr::variant member = enumeration.name_to_value(rttr::string_view(name.data(), name.size()));
        if (member.is_valid()) return member;
        return Fail(at, "unknown member " + ValueText(value) + " of enumeration " + typeName +
                            " (members: " + MemberList(enumeration, false) + ")");
    }
    // Covers signed and unsigned integers but not floats: 2 may name a member, 2.0 falls through
    // to the error at the end.
    if (value.is_number_integer()) {
        for (const rttr::variant& member : enumeration.get_values()) {
            // Returns the registered member itself, so the variant holds the enumeration type and
            // not a bare integer.
            if (MemberEquals(member, value)) return member;
        }
        return Fail(at, ValueText(value) + " is not a value of enumeration " + typeName +
                            " (members: " + MemberList(enumeration, true) + ")");
    }
    return Fail(at, "expected a member of enumeration " + typeName +
                        " (members: " + MemberList(enumeration, false) + ")" + Got(value));
}

Result<json> WriteEnum(const rttr::variant& value, const rttr::type& type, const Path& at) {
    const rttr::enumeration enumeration = type.get_enumeration();
    const std::string typeName = JsonValue::TypeName(type);
    if (!enumeration.is_valid()) return Fail(at, "enumeration " + typeName + " has no registered members");
    const rttr::string_view name = enumeration.value_to_name(value);
    // A number that is no member would not read back, so it is refused here rather than saved.
    if (name.empty()) {
        return Fail(at, std::to_string(value.to_int64()) + " is not a member of enumeration " + typeName);
    }
    return json(name.to_string());
}

// ---- records and vectors ----

bool IsRecord(const rttr::type& type) {
    // Accepts a class with no properties if it can be default-constructed, so an empty {} reads
    // into it. Sequences are classes as well, which is why the callers test for them first.
    return type.is_class() && !type.is_wrapper() &&
           (!type.get_properties().empty() || type.get_constructor().is_valid());
}

std::string FieldList(const rttr::type& type) {
    std::string out;
    for (const rttr::property& property : type.get_properties()) {
        if (!out.empty()) out += ", ";
        out += property.get_name().to_string();
    }
    return out;
}

// Elements of a sequential view come as reference wrappers (vector<bool> aside, which has no
// references to give).
rttr::variant Unwrapped(const rttr::variant& item, const rttr::type& elementType) {
    // Takes off one wrapper at most. A list of smart pointers thus loses the reference wrapper
    // around the element but keeps the smart pointer.
    if (item.get_type() != elementType && item.get_type().is_wrapper()) return item.extract_wrapped_value();
    return item;
}

Status ReadIntoValue(const json& value, rttr::variant& target, JsonReadContext* ctx, const Path& at);

Status SetProperty(rttr::instance object, const rttr::type& type, std::string_view name, const json& value,
                   JsonReadContext* ctx, const Path& owner) {
    // The checks run in a fixed order: the field exists, is writable, can be got, the JSON fits,
    // the context accepts it, and last the setter runs. Earlier failures therefore never call the
    // setter.
    const rttr::property property = type.get_property(rttr::string_view(name.data(), name.size()));
    if (!property.is_valid()) {
        return Fail(owner, "unknown field " + Quoted(name) + " of " + JsonValue::TypeName(type) +
                               " (fields: " + FieldList(type) + ")");
    }
    const Path at = owner.Field(name);
    if (property.is_readonly()) return Fail(at, "the field is read-only");
    // Starting from the current value keeps what the JSON leaves out of a nested record, and gives
    // vectors an element type to build from.
    rttr::variant current = property.get_value(object);
    if (!current.is_valid()) return Fail(at, "cannot get the field of " + JsonValue::TypeName(type));
    if (Status read = ReadIntoValue(value, current, ctx, at); !read) return read;
    // The context judges the finished value before it is stored. Without a context this check is
    // skipped.
    if (ctx != nullptr) {
        if (std::string problem = ctx->FieldProblem(property, current); !problem.empty())
            return Fail(at, problem);
    }
    // Going through the property runs its registered setter, so side effects such as a change
    // notification happen as they do for code.
    if (!property.set_value(object, current)) {
        return Fail(at, "cannot set a field of type " + JsonValue::TypeName(property.get_type()) +
                            " to a value of type " + JsonValue::TypeName(current.get_type()));
    }
    return {};
}

Status ReadRecord(const json& value, rttr::variant& target, JsonReadContext* ctx, const Path& at) {
    const rttr::type type = target.get_type();
    if (!value.is_object()) {
        return Fail(at, "expected an object of fields of " + JsonValue::TypeName(type) + Got(value));
    }
    // Refers to the object inside target rather than a copy, so the properties set below land in
    // the caller's variant.
    const rttr::instance object(target);
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Stops at the first bad field, leaving the earlier ones set in target. nlohmann::json
        // keeps keys sorted, so fields are applied in name order and not in the order of the file.
        if (Status set = SetProperty(object, type, it.key(), it.value(), ctx, at); !set) return set;
    }
    return {};
}

Status ReadSequence(const json& value, rttr::variant& target, JsonReadContext* ctx, const Path& at) {
    // The view works on the container held by target, so resizing and storing change it directly.
    rttr::variant_sequential_view view = target.create_sequential_view();
    const std::string_view notSupported = "cannot read JSON into a value of type ";
    if (!view.is_valid()) return Fail(at, std::string(notSupported) + JsonValue::TypeName(target.get_type()));
    if (!value.is_array()) return Fail(at, "expected an array" + Got(value));
    // Checked before any resize, so an overlong array costs no element construction.
    if (value.size() > JsonValue::MAX_LIST_LENGTH) {
        return Fail(at, "a list may hold at most " + std::to_string(JsonValue::MAX_LIST_LENGTH) +
                            " elements, got " + std::to_string(value.size()));
    }
    if (view.is_dynamic()) {
        // Emptied first so every element starts from a default, not from what was there before.
        if (!view.set_size(0) || !view.set_size(value.size())) {
            return Fail(at, "cannot resize " + JsonValue::TypeName(target.get_type()));
        }
    } else if (view.get_size() != value.size()) {
        return Fail(at, "expected an array of " + std::to_string(view.get_size()) + " elements" + Got(value));
    }
    const rttr::type elementType = view.get_value_type();
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Path elementAt = at.Index(i);
        // Taken out, read into and stored back, which also suits vector<bool>, whose elements
        // cannot be referenced. The element supplies the type ReadIntoValue works from.
        rttr::variant element = Unwrapped(view.get_value(i), elementType);
        if (Status read = ReadIntoValue(value[i], element, ctx, elementAt); !read) return read;
        if (!view.set_value(i, element)) {
            return Fail(elementAt, "cannot store a value of type " + JsonValue::TypeName(element.get_type()) +
                                       " in " + JsonValue::TypeName(target.get_type()));
        }
    }
    return {};
}

// The types whose values are made whole from JSON rather than changed in place; nullopt for others.
std::optional<Result<rttr::variant>> ReadWhole(const json& value, const rttr::type& type,
                                               JsonReadContext* ctx, const Path& at) {
    // Converters come first, so registering one overrides the built-in codec or enumeration
    // handling of that type. The outer optional says whether the type is handled here, the inner
    // Result whether the reading worked.
    if (auto converter = FindConverter(type)) return CallConverter(*converter, value, type, ctx, at);
    if (const Codec* codec = FindCodec(type)) return codec->read(value, at);
    if (type.is_enumeration()) return ReadEnum(value, type, at);
    return std::nullopt;
}

Error NotReadable(const rttr::type& type, const Path& at) {
    return Fail(at, "cannot read JSON into a value of type " + JsonValue::TypeName(type));
}

Status ReadIntoValue(const json& value, rttr::variant& target, JsonReadContext* ctx, const Path& at) {
    const rttr::type type = target.get_type();
    // A type made whole replaces target entirely, and on failure target keeps its old value.
    // Containers and records below are changed in place.
    if (auto whole = ReadWhole(value, type, ctx, at)) {
        if (!whole->Ok()) return ErrorOf(*whole);
        target = std::move(*whole).Value();
        return {};
    }
    if (type.is_sequential_container()) return ReadSequence(value, target, ctx, at);
    if (IsRecord(type)) return ReadRecord(value, target, ctx, at);
    return NotReadable(type, at);
}

Result<rttr::variant> ReadNew(const json& value, const rttr::type& type, JsonReadContext* ctx,
                              const Path& at) {
    if (!type.is_valid()) return Fail(at, "cannot read JSON into an unknown type");
    if (auto whole = ReadWhole(value, type, ctx, at)) return std::move(*whole);
    const bool sequence = type.is_sequential_container();
    // Tested before create(), so no object is constructed for a type that could not be filled
    // anyway.
    if (!sequence && !IsRecord(type)) return NotReadable(type, at);
    rttr::variant made = type.create();
    if (!made.is_valid()) {
        return Fail(
            at, "cannot make a new " + JsonValue::TypeName(type) +
                    ": it has no registered default constructor (read it into an existing value instead)");
    }
    // What create() returns depends on the constructor's registered policy: as_raw_ptr, for
    // instance, yields a T* where the caller asked for a T.
    if (made.get_type() != type) {
        return Fail(at, "cannot make a new " + JsonValue::TypeName(type) +
                            " by value: its constructor makes " + JsonValue::TypeName(made.get_type()) +
                            " (register it with policy::ctor::as_object)");
    }
    Status read = sequence ? ReadSequence(value, made, ctx, at) : ReadRecord(value, made, ctx, at);
    if (!read) return read.GetError();
    return made;
}

Result<json> WriteValue(const rttr::variant& value, const Path& at) {
    if (!value.is_valid()) return Fail(at, "there is no value to write");
    const rttr::type type = value.get_type();
    // The converter gets the value without its path, unlike the codecs and the enumeration branch
    // below.
    if (auto converter = FindConverter(type)) return converter->write(value);
    if (const Codec* codec = FindCodec(type)) return codec->write(value, at);
    if (type.is_enumeration()) return WriteEnum(value, type, at);
    if (type.is_sequential_container()) {
        const rttr::variant_sequential_view view = value.create_sequential_view();
        // A container without a usable view drops out of this branch and ends at the error on the
        // last line.
        if (view.is_valid()) {
            const rttr::type elementType = view.get_value_type();
            json out = json::array();
            std::size_t index = 0;
            for (const rttr::variant& item : view) {
                // The index moves on with each element, so a fault in the third one is reported at
                // [2]. It also ends the write, and the partial array is dropped.
                Result<json> element = WriteValue(Unwrapped(item, elementType), at.Index(index++));
                if (!element) return element;
                out.push_back(std::move(element).Value());
            }
            return out;
        }
    } else if (IsRecord(type)) {
        const rttr::instance object(value);
        json out = json::object();
        for (const rttr::property& property : type.get_properties()) {
            // SetProperty refuses read-only fields, so writing them would produce a record that
            // could not be read back.
            if (property.is_readonly()) continue;
            const std::string name = property.get_name().to_string();
            Result<json> field = WriteValue(property.get_value(object), at.Field(name));
            if (!field) return field;
            out[name] = std::move(field).Value();
        }
        return out;
    }
    return Fail(at, "cannot write a value of type " + JsonValue::TypeName(type) + " as JSON");
}

} // namespace

void JsonValue::RegisterConverter(const rttr::type& type, JsonToVariantFn read, VariantToJsonFn write) {
    // Built before the lock is taken, which keeps the exclusive section down to one map
    // assignment. An existing converter for the type is replaced.
    auto converter = std::make_shared<const Converter>(Converter{std::move(read), std::move(write)});
    ConverterRegistry& registry = Converters();
    std::unique_lock lock(registry.mutex);
    registry.byType[type] = std::move(converter);
}

Result<rttr::variant> JsonValue::Read(const json& value, const rttr::type& target, JsonReadContext* ctx,
                                      const std::string& fieldPath) {
    // Makes a fresh value, so fields missing from the JSON hold what the constructor gave them.
    // The Path views fieldPath, which outlives this call.
    return ReadNew(value, target, ctx, Path{nullptr, fieldPath});
}

Status JsonValue::ReadInto(const json& value, rttr::variant& target, JsonReadContext* ctx,
                           const std::string& fieldPath) {
    const Path at{nullptr, fieldPath};
    if (!target.is_valid()) return Fail(at, "there is no value to read into");
    // Keeps what target already holds where the JSON is silent: {"x": 1} into a record with x and
    // y leaves y alone. An error partway can leave earlier fields changed.
    return ReadIntoValue(value, target, ctx, at);
}

Result<json> JsonValue::Write(const rttr::variant& value) {
    return WriteValue(value, Path{});
}

Status JsonValue::SetField(rttr::instance object, const std::string& field, const json& value,
                           JsonReadContext* ctx, const std::string& fieldPathPrefix) {
    const Path owner{nullptr, fieldPathPrefix};
    if (!object.is_valid()) return Fail(owner, "there is no object to set " + Quoted(field) + " on");
    // The derived type is used so that an object passed through a base pointer still offers the
    // properties of its real class.
    return SetProperty(object, object.get_derived_type(), field, value, ctx, owner);
}

Status JsonValue::SetFields(rttr::instance object, const json& fields, JsonReadContext* ctx,
                            std::initializer_list<std::string_view> skip,
                            const std::string& fieldPathPrefix) {
    const Path owner{nullptr, fieldPathPrefix};
    if (!object.is_valid()) return Fail(owner, "there is no object to set fields on");
    const rttr::type type = object.get_derived_type();
    if (!fields.is_object())
        return Fail(owner, "expected an object of fields of " + TypeName(type) + Got(fields));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        bool skipped = false;
        // Skipped keys are passed over before the property lookup, so they need not be fields of
        // the type.
        for (std::string_view key : skip)
            skipped = skipped || key == it.key();
        if (skipped) continue;
        // Not a transaction: fields set before the failing one stay set on the object.
        if (Status set = SetProperty(object, type, it.key(), it.value(), ctx, owner); !set) return set;
    }
    return {};
}

Result<json> JsonValue::GetField(rttr::instance object, const std::string& field) {
    const Path owner{};
    if (!object.is_valid()) return Fail(owner, "there is no object to get " + Quoted(field) + " from");
    const rttr::type type = object.get_derived_type();
    const rttr::property property = type.get_property(field);
    if (!property.is_valid()) {
        return Fail(owner, "unknown field " + Quoted(field) + " of " + TypeName(type) +
                               " (fields: " + FieldList(type) + ")");
    }
    // Read-only properties can be read here, although they are left out when a whole record is
    // written. owner is a named local because the child path points back to it.
    return WriteValue(property.get_value(object), owner.Field(field));
}

bool JsonValue::IsWhole(const rttr::type& type) {
    // Has to list the same three cases as ReadWhole. If they drifted apart, callers would be told
    // the wrong thing about which types are replaced and which are filled in place.
    return FindConverter(type) != nullptr || FindCodec(type) != nullptr || type.is_enumeration();
}

std::string JsonValue::TypeName(const rttr::type& type) {
    if (!type.is_valid()) return "(unknown type)";
    // Codec names come first, so an int reads as "int32" in messages. Codecs with an empty name
    // fall through to the registered one.
    if (const Codec* codec = FindCodec(type); codec && !codec->name.empty()) return codec->name;
    // The registered name of a vector spells out its allocator, which is noise in an error.
    std::string name = type.get_name().to_string();
    if (type.is_sequential_container() && name.starts_with("std::vector<")) {
        const auto arguments = type.get_template_arguments();
        // Uses the element type alone and recurses, so nested lists come out as
        // std::vector<std::vector<float>>.
        if (!arguments.empty()) return "std::vector<" + TypeName(*arguments.begin()) + ">";
    }
    return name;
}

} // namespace platform
