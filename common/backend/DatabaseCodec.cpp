/*
 * Turns the map of data objects into bytes and back by way of a JSON tree: encoding serializes the
 * map to a tree and writes that as text or CBOR, and decoding parses the bytes to a tree and fills
 * a new map from it. A failure at either stage comes back as an error, never as a partly filled
 * map. MakeObject uses the same deserializer to create one object from its type alone.
 */
#include "common/backend/DatabaseCodec.h"

#include "platform/serialize/ObjectGraphSerializer.h"

#include <cstdint>
#include <span>

namespace common {

platform::Result<std::string> DatabaseCodec::Encode(const Database& database, DataFormat format) {
    const platform::ObjectGraphSerializer serializer;
    platform::Result<nlohmann::json> tree = serializer.SerializeValue(rttr::variant(database));
    if (!tree) return tree.GetError();
    if (format == DataFormat::JSON) return platform::ObjectGraphSerializer::ToJson(tree.Value(), 1);
    const std::vector<std::uint8_t> bytes = platform::ObjectGraphSerializer::ToCbor(tree.Value());
    return std::string(bytes.begin(), bytes.end());
}

platform::Result<DatabaseCodec::Database> DatabaseCodec::Decode(const std::string& bytes, DataFormat format) {
    const platform::ObjectGraphSerializer serializer;
    platform::Result<nlohmann::json> tree =
        format == DataFormat::JSON ? serializer.FromJson(bytes)
                                   : serializer.FromCbor(std::span<const std::uint8_t>(
                                         reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!tree) return tree.GetError();
    Database database;
    if (platform::Status read = serializer.DeserializeInto(tree.Value(), database); !read)
        return read.GetError();
    return database;
}

platform::Result<std::shared_ptr<AbstractRemoteData>> DatabaseCodec::MakeObject(const rttr::type& type) {
    const platform::ObjectGraphSerializer serializer;
    // A minimal tree with just an id and the class name; as it carries no field values, the object
    // made from it keeps its defaults.
    const nlohmann::json tree{{"$id", 0}, {"class", std::string(type.get_name())}};
    platform::Result<rttr::variant> made =
        serializer.Deserialize(tree, rttr::type::get<std::shared_ptr<AbstractRemoteData>>());
    // The order matters: the value may be asked for only after a successful result of the right
    // type, and a null pointer then counts as a failure too.
    if (!made || !made.Value().is_type<std::shared_ptr<AbstractRemoteData>>() ||
        !made.Value().get_value<std::shared_ptr<AbstractRemoteData>>())
        return platform::MakeError(std::string(type.get_name()) + " cannot be stored: " +
                                   (made ? std::string("it cannot be made") : made.ErrorText()) +
                                   " (data classes register with RegisterShared)");
    return made.Value().get_value<std::shared_ptr<AbstractRemoteData>>();
}

} // namespace common
