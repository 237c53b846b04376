// The snapshot as the console reads it (the remote configuration's `snapshot`) and passes it
// (a data object's BindFromSnapshot).
#include "common/remoteconfig/Snapshot.h"
#include "platform/reflect/JsonValue.h"

#include <nlohmann/json.hpp>
#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace common;
    platform::JsonValue::RegisterConverter(
        rttr::type::get<Snapshot>(),
        [](const nlohmann::json& value, const rttr::type&, platform::JsonReadContext*,
           const std::string& fieldPath) -> platform::Result<rttr::variant> {
            platform::Result<Snapshot> read = Snapshot::FromJson(value, fieldPath);
            if (!read) return read.GetError();
            return rttr::variant(std::move(read).Value());
        },
        [](const rttr::variant& value) { return value.get_value<Snapshot>().ToJson(); });
}
