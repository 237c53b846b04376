// A routine handle field (a spawning or save loop, an enemy's slow) reads as whether its routine is
// still running; it cannot be set from content or the console, only by starting a routine. It lives
// with the JSON converters because the core, below them, does not know JSON.
#include "platform/core/Routine.h"
#include "platform/reflect/JsonValue.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using platform::RoutineHandle;
    platform::JsonValue::RegisterConverter(
        rttr::type::get<RoutineHandle>(),
        [](const nlohmann::json&, const rttr::type&, platform::JsonReadContext*,
           const std::string& fieldPath) -> platform::Result<rttr::variant> {
            return platform::MakeError(fieldPath + ": a routine handle cannot be set; it reads as whether "
                                                   "its routine is running");
        },
        [](const rttr::variant& value) {
            return nlohmann::json(value.get_value<RoutineHandle>().IsRunning());
        });
}
