// The console starts and stops tweens with option tables written as JSON objects:
//   {"cmd":"call","path":"TweenService.MoveTo","args":["@12", {"x": 100, "time": 0.5,
//    "easetype": "CUBIC_OUT", "looptype": "PING_PONG", "oncompletetarget": "@7", "oncomplete": "Done"}]}
// Numbers read as floats, {"x","y","z"} objects as vectors, keys ending in "target" as objects.
#include "platform/core/GameObject.h"
#include "platform/reflect/JsonValue.h"
#include "platform/services/OptionTable.h"
#include "platform/services/TweenDriver.h"
#include "platform/services/TweenService.h"

#include <rttr/registration>

namespace {

using namespace platform;

// The size check comes first because the unsigned subtraction would wrap for a shorter text. For
// "oncompletetarget" and "target", 16 - 6 compares from position 10.
bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Chooses the option type by the JSON type, except for target keys, and stops at the first bad
// entry with its path, such as "options.time" for fieldPath "options". Whether a key exists or
// suits the tween is not checked here; ReadOptions does that when the tween starts.
Result<rttr::variant> ReadOptionTable(const nlohmann::json& value, const rttr::type&, JsonReadContext* ctx,
                                      const std::string& fieldPath) {
    if (!value.is_object()) return FieldError(fieldPath, "expected an object of tween options");
    OptionTable table;
    for (const auto& [key, v] : value.items()) {
        const std::string path = fieldPath.empty() ? key : fieldPath + "." + key;
        // Tested before the JSON type, because an object reference such as "@7" is itself a text
        // and would otherwise be stored as one.
        if (EndsWith(key, "target")) {
            auto ref = JsonValue::Read(v, rttr::type::get<Ref<GameObject>>(), ctx, path);
            if (!ref.Ok()) return ref.GetError();
            // The table holds a plain pointer. If the reference is empty this stores null, which
            // ReadTarget refuses with a warning.
            table.Set(key, ref.Value().get_value<Ref<GameObject>>().Get());
        } else if (v.is_number()) {
            const double d = v.get<double>();
            // Checked while still a double, since converting a value beyond float's range is
            // undefined. Written as a negated range so that NaN fails too.
            if (!(d >= -3.4e38 && d <= 3.4e38)) return FieldError(path, "the number is out of range");
            table.Set(key, static_cast<float>(d));
        } else if (v.is_boolean()) {
            table.Set(key, v.get<bool>());
        } else if (v.is_string()) {
            // Ease names, loop names and operation names all stay texts here; ParseEase, ParseLoop
            // and ReadCallback interpret them later.
            table.Set(key, v.get<std::string>());
        } else if (v.is_object()) {
            auto vec = JsonValue::Read(v, rttr::type::get<glm::vec3>(), ctx, path);
            if (!vec.Ok()) return vec.GetError();
            table.Set(key, vec.Value().get_value<glm::vec3>());
        } else {
            return FieldError(path, "expected a number, true or false, a text or {\"x\",\"y\",\"z\"}");
        }
    }
    return rttr::variant(table);
}

// Not a full inverse of ReadOptionTable: a callable becomes the text "<callable>", which would
// read back as an operation name. Eases and loop types are written as their names, which the tween
// options accept.
nlohmann::json WriteOptionTable(const rttr::variant& value) {
    // Starting from an explicit object makes an empty table come out as {} and not as null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, v] : value.get_value<OptionTable>().Entries()) {
        std::visit(
            [&, &k = key](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                // The branches are chosen at compile time, because each body compiles only for its
                // own types: x.x needs a vector, and Path needs an object.
                if constexpr (std::is_same_v<X, float> || std::is_same_v<X, bool> ||
                              std::is_same_v<X, std::string>)
                    out[k] = x;
                else if constexpr (std::is_same_v<X, glm::vec3>)
                    out[k] = {{"x", x.x}, {"y", x.y}, {"z", x.z}};
                else if constexpr (std::is_same_v<X, Ease> || std::is_same_v<X, LoopType>)
                    out[k] = rttr::type::get<X>().get_enumeration().value_to_name(x).to_string();
                else if constexpr (std::is_same_v<X, GameObject*>)
                    out[k] = x != nullptr ? x->Path() : std::string();
                else
                    out[k] = "<callable>";
            },
            v);
    }
    return out;
}

} // namespace

// ParseLoop finds loop types by the names given here, so renaming one changes what option tables
// accept. The overloads of Stop and Count get names of their own, so a caller selects one by name
// and not by argument type. An OptionTable is created as a value, while a TweenDriver is created
// as a raw pointer.
RTTR_REGISTRATION {
    using namespace rttr;
    registration::enumeration<LoopType>("LoopType")(value("NONE", LoopType::NONE),
                                                    value("LOOP", LoopType::LOOP),
                                                    value("PING_PONG", LoopType::PING_PONG));
    registration::class_<OptionTable>("OptionTable").constructor<>()(policy::ctor::as_object);
    JsonValue::RegisterConverter(type::get<OptionTable>(), ReadOptionTable, WriteOptionTable);
    registration::class_<TweenDriver>("TweenDriver").constructor<>()(policy::ctor::as_raw_ptr);
    registration::class_<TweenService>("TweenService")
        .method("MoveTo", &TweenService::MoveTo)
        .method("ScaleTo", &TweenService::ScaleTo)
        .method("ValueTo", &TweenService::ValueTo)
        .method("Stop", select_overload<void()>(&TweenService::Stop))
        .method("StopTarget", select_overload<void(GameObject*)>(&TweenService::Stop))
        .method("StopTween", select_overload<void(TweenId)>(&TweenService::Stop))
        .method("IsRunning", &TweenService::IsRunning)
        .method("Count", select_overload<std::size_t()>(&TweenService::Count))
        .method("CountOf", select_overload<std::size_t(GameObject*)>(&TweenService::Count));
}
