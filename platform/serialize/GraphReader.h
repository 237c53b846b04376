#pragma once
// Reads one object graph from a JSON tree (the format is described in ObjectGraphSerializer.h). One
// reader per call: it remembers the shared objects it has made, by their "$id".

#include "platform/core/Result.h"
#include "platform/serialize/SerializeOptions.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <rttr/type>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform {

class GraphReader {
public:
    explicit GraphReader(const SerializeOptions& options);

    // Sets the fields of an existing object; a "class" in the tree must name its class or a base.
    Status ReadObject(const nlohmann::json& tree, rttr::instance target);
    // Reads over an existing value, keeping its type (a map or list starts empty).
    Status ReadValue(const nlohmann::json& tree, rttr::variant& target);
    // A new value of `type`.
    Result<rttr::variant> ReadNew(const nlohmann::json& tree, const rttr::type& type);

private:
    Status Into(const nlohmann::json& value, rttr::variant& target, std::size_t depth);
    Result<rttr::variant> New(const nlohmann::json& value, const rttr::type& type, std::size_t depth);
    Status Fields(const nlohmann::json& value, rttr::instance object, const rttr::type& type,
                  std::size_t depth, bool shared);
    Status Field(rttr::instance object, const rttr::property& property, const std::string& name,
                 const nlohmann::json& value, std::size_t depth);
    Result<rttr::variant> Shared(const nlohmann::json& value, const rttr::type& holderType,
                                 std::size_t depth);
    Result<rttr::variant> Reference(const nlohmann::json& value, const rttr::type& holderType);
    Result<rttr::variant> External(const nlohmann::json& value, const rttr::type& type);
    Status Sequence(const nlohmann::json& value, rttr::variant& target, std::size_t depth);
    Status Map(const nlohmann::json& value, rttr::variant& target, std::size_t depth);
    Error Fail(std::string message) const;

    const SerializeOptions& options;
    std::string path;
    struct Made {
        rttr::variant holder; // std::shared_ptr of the object's own class
        rttr::type type;
    };
    std::unordered_map<std::uint64_t, Made> byId;
    std::unordered_set<std::uint64_t> reading; // objects whose fields are being read
    std::size_t objects = 0;
};

} // namespace platform
