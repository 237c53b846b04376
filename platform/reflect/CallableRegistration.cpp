// A callback field (a finish callback, a listener) reads as whether one is set; code sets it, never
// content or the console.
#include "platform/reflect/JsonValue.h"

#include <functional>
#include <rttr/registration>

RTTR_REGISTRATION {
    using Callback = std::function<void()>;
    platform::JsonValue::RegisterConverter(
        rttr::type::get<Callback>(),
        [](const nlohmann::json&, const rttr::type&, platform::JsonReadContext*,
           const std::string& fieldPath) -> platform::Result<rttr::variant> {
            return platform::FieldError(
                fieldPath, "a callback cannot be set from outside; it reads as whether one is set");
        },
        [](const rttr::variant& value) {
            return nlohmann::json(static_cast<bool>(value.get_value<Callback>()));
        });
}
