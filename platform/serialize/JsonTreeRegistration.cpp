// A JSON tree as a field: a graph bound inside a scene or template is its own tree, which content
// loading keeps as it stands for the object-graph serializer to read later.
#include "platform/reflect/JsonValue.h"

#include <nlohmann/json.hpp>
#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace platform;
    JsonValue::RegisterConverter(
        rttr::type::get<nlohmann::json>(),
        [](const nlohmann::json& value, const rttr::type&, JsonReadContext*,
           const std::string&) -> Result<rttr::variant> { return rttr::variant(value); },
        [](const rttr::variant& value) { return value.get_value<nlohmann::json>(); });
}
