#pragma once
// Writes one object graph as a JSON tree (the format is described in ObjectGraphSerializer.h). One
// writer per call: it remembers the shared objects it has written and the external references it has
// handed out.

#include "platform/core/Result.h"
#include "platform/serialize/SerializeOptions.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <rttr/type>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class GraphWriter {
public:
    explicit GraphWriter(const SerializeOptions& options);

    // An object's fields, with its class under "class".
    Result<nlohmann::json> WriteObject(rttr::instance root);
    // Any value: a record, a list or map, a shared pointer.
    Result<nlohmann::json> WriteValue(const rttr::variant& value);

private:
    Status Value(const rttr::variant& value, std::size_t depth, nlohmann::json& out);
    Status Fields(rttr::instance object, const rttr::type& type, std::size_t depth, nlohmann::json& out);
    Status Shared(const rttr::variant& holder, std::size_t depth, nlohmann::json& out);
    Status External(const rttr::variant& value, std::size_t depth, nlohmann::json& out);
    Status Sequence(const rttr::variant& value, std::size_t depth, nlohmann::json& out);
    Status Map(const rttr::variant& value, std::size_t depth, nlohmann::json& out);
    Status Whole(const rttr::variant& value, nlohmann::json& out);
    Result<nlohmann::json> Finish(nlohmann::json tree) const;
    Error Fail(std::string message) const;

    const SerializeOptions& options;
    std::string path;
    std::unordered_map<const void*, std::uint64_t> ids;
    // Every shared object written stays alive until the write ends, so no address is reused by a
    // later object that would then read as a reference to the first.
    std::vector<rttr::variant> written;
    std::unordered_set<const void*> writing; // shared objects whose fields are being written
    std::unordered_map<const void*, std::size_t> externalIndex;
};

} // namespace platform
