#include "common/backend/DatabaseCodec.h"

#include "platform/reflect/JsonValue.h"

#include <nlohmann/json.hpp>

namespace common {

namespace {

using platform::MakeError;
using platform::Result;

constexpr const char* CLASS_KEY = "class";
constexpr const char* FIELDS_KEY = "fields";

Result<nlohmann::json> WriteObject(const AbstractData& object) {
    const rttr::type type = rttr::type::get(object);
    nlohmann::json fields = nlohmann::json::object();
    for (const rttr::property& property : type.get_properties()) {
        if (property.is_readonly() || property.is_static()) continue;
        const std::string name(property.get_name());
        auto value = platform::JsonValue::GetField(rttr::instance(object), name);
        if (!value) return MakeError(std::string(type.get_name()) + "." + name + ": " + value.ErrorText());
        fields[name] = std::move(value).Value();
    }
    return nlohmann::json{{CLASS_KEY, std::string(type.get_name())}, {FIELDS_KEY, std::move(fields)}};
}

Result<std::unique_ptr<AbstractData>> ReadObject(const std::string& reference, const nlohmann::json& entry) {
    const std::string where = "entry \"" + reference + "\"";
    if (!entry.is_object() || !entry.contains(CLASS_KEY) || !entry[CLASS_KEY].is_string() ||
        !entry.contains(FIELDS_KEY) || !entry[FIELDS_KEY].is_object())
        return MakeError(where + ": expected {\"class\": name, \"fields\": {...}}");
    const std::string className = entry[CLASS_KEY].get<std::string>();
    const rttr::type type = rttr::type::get_by_name(className);
    if (!type.is_valid() || !type.is_derived_from<AbstractData>())
        return MakeError(where + ": \"" + className + "\" is no data class");
    rttr::variant created = type.create();
    if (!created.is_valid() || !created.get_type().is_pointer())
        return MakeError(where + ": \"" + className + "\" cannot be created");
    std::unique_ptr<AbstractData> object(created.get_value<AbstractData*>());
    if (!object) return MakeError(where + ": \"" + className + "\" cannot be created");
    if (platform::Status set =
            platform::JsonValue::SetFields(rttr::instance(*object), entry[FIELDS_KEY], nullptr);
        !set)
        return MakeError(where + ": " + set.ErrorText());
    return object;
}

} // namespace

Result<std::string> DatabaseCodec::Encode(const Database& database, DataFormat format) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [reference, object] : database) {
        if (!object) continue;
        auto written = WriteObject(*object);
        if (!written) return written.GetError();
        root[reference] = std::move(written).Value();
    }
    if (format == DataFormat::JSON) return root.dump(1);
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(root);
    return std::string(bytes.begin(), bytes.end());
}

Result<DatabaseCodec::Database> DatabaseCodec::Decode(const std::string& bytes, DataFormat format) {
    nlohmann::json root = format == DataFormat::JSON ? nlohmann::json::parse(bytes, nullptr, false)
                                                     : nlohmann::json::from_cbor(bytes, true, false);
    if (root.is_discarded())
        return MakeError(format == DataFormat::JSON ? "not JSON" : "not binary (CBOR) data");
    if (!root.is_object()) return MakeError("expected a map of references to data objects");
    Database database;
    for (const auto& [reference, entry] : root.items()) {
        auto object = ReadObject(reference, entry);
        if (!object) return object.GetError();
        database[reference] = std::move(object).Value();
    }
    return database;
}

} // namespace common
