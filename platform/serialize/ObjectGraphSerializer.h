#pragma once
// Turns a graph of reflected objects into one tree and back, and that tree into bytes: CBOR (binary,
// for graph bytes and clones) or JSON text (for content written and read by hand). One walker, two
// encodings of the same tree; every field goes by its registered name.
//
// What a serialized graph looks like, as JSON:
//
//   {"class": "Vyre::VyreGraph", "version": 4006,
//    "_nodes": [
//      {"$id": 0, "class": "Vyre::SetActiveNode", "_graph": {"$external": 0},
//       "_model": {"$id": 1, "class": "Vyre::SetActiveNodeModel", "id": "SetActive1", "active": true}},
//      {"$id": 2, "class": "Vyre::DelayNode", "_graph": {"$external": 0}, "_model": {...}}],
//    "_connections": [
//      {"$id": 3, "class": "Vyre::NodeConnection", "active": true, "inputIndex": 0, "outputIndex": 0,
//       "inputNode": {"$ref": 2}, "outputNode": {"$ref": 0}}]}
//
// - The root object's fields, with its class under "class". Fields are written when they are writable
//   and not marked NonSerialized (see NON_SERIALIZED); read-only ones are left out.
// - Numbers, texts, enumerations (by member name), vectors, colours, and types with a registered JSON
//   converter are written as JsonValue writes them; records held by value as objects of their fields;
//   lists as arrays; maps with text keys as objects.
// - An object behind a std::shared_ptr is written in full the first time it is met, with its class
//   under "class" and a number under "$id"; every later pointer to it is {"$ref": <that number>}, so
//   it comes back as one shared object. Fields are written and read in the order they are
//   registered (whatever the order of keys in the text), so the full form is always met first. On reading,
//   "class" may only name a class registered with RegisterShared (SharedClasses.h) that derives from the
//   field's declared class; without "class" the declared class itself is made. A null pointer is null. A
//   cycle of shared pointers (an object that holds, through shared pointers, a pointer to itself) is refused
//   both ways: it would never be freed.
// - With an external reference list (SerializeOptions::references), scene objects, components and
//   the classes listed as external are {"$external": <position in the list>}. Without one they go by
//   their JSON converters: data assets and templates by content path, scene objects by object id.
//
// The JSON and CBOR encodings hold the same tree: CBOR is nlohmann's encoding of it.
//
// Reading outside input never crashes and never allocates or recurses without bound: the encoded
// size, the nesting depth, the number of values, list lengths and the number of objects are bounded
// (SerializeLimits), and CBOR is walked once before it is parsed (CborPreflight.h). Every error names
// where it is: the path inside the graph ("_nodes[2]._model.duration") and, for bytes that are not
// valid, the byte offset.

#include "platform/core/Result.h"
#include "platform/serialize/SerializeOptions.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <rttr/type>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ObjectGraphSerializer {
public:
    explicit ObjectGraphSerializer(SerializeOptions options = {});

    // An object's fields (the root of a graph).
    Result<nlohmann::json> Serialize(rttr::instance root) const;
    // Any value: a map of shared objects, a list, a record.
    Result<nlohmann::json> SerializeValue(const rttr::variant& value) const;

    // Sets the fields of an existing object (fields the tree leaves out keep their values). On error
    // the object may be partly changed.
    Status Deserialize(const nlohmann::json& tree, rttr::instance target) const;
    // Over an existing value, keeping its type; lists and maps start empty.
    Status DeserializeValue(const nlohmann::json& tree, rttr::variant& target) const;
    // A new value of a type.
    Result<rttr::variant> Deserialize(const nlohmann::json& tree, const rttr::type& type) const;
    // Into a C++ value of a statically known type. On error `value` is left unchanged.
    template <typename T> Status DeserializeInto(const nlohmann::json& tree, T& value) const {
        rttr::variant read = value;
        if (Status status = DeserializeValue(tree, read); !status) return status;
        value = std::move(read.get_value<T>());
        return {};
    }

    // The encodings of a tree.
    static std::vector<std::uint8_t> ToCbor(const nlohmann::json& tree);
    Result<nlohmann::json> FromCbor(std::span<const std::uint8_t> bytes) const;
    // Text with `indent` spaces per level (-1: one line). Fails for a text that is not UTF-8.
    static Result<std::string> ToJson(const nlohmann::json& tree, int indent = 2);
    Result<nlohmann::json> FromJson(std::string_view text) const;

    // Both steps at once.
    Result<std::vector<std::uint8_t>> SerializeToCbor(rttr::instance root) const;
    Status DeserializeFromCbor(std::span<const std::uint8_t> bytes, rttr::instance target) const;

    const SerializeOptions& Options() const { return options; }

private:
    SerializeOptions options;
};

} // namespace platform
