#pragma once
// An external reference list can be content: a graph bound inside a scene or template keeps its
// list beside it, so entries read from JSON as what they point at.
//   null                                       an empty entry
//   "Canvas/Title" or {"object": "Canvas/Title"}  a scene object, by its path in the scene or template
//   {"object": "Canvas/Title", "component": "Image"}  a component of it, by class
//   {"object": 1234}                           a live scene object by instance id (tools)
//   {"asset": "graphs/Intro.json"}             a data asset, by content path
//   {"template": "templates/Coin.json"}        a template, by content path
// Entries are written in the same forms: scene objects and components by instance id.

#include "platform/reflect/JsonValue.h"
#include "platform/serialize/ExternalReference.h"

#include <nlohmann/json.hpp>
#include <rttr/type>
#include <string>

namespace platform {

class ExternalReferenceJson {
public:
    // Object paths resolve through the reader's ObjectResolver (a scene or template being built).
    static Result<rttr::variant> Read(const nlohmann::json& value, const rttr::type& type,
                                      JsonReadContext* ctx, const std::string& fieldPath);
    static nlohmann::json Write(const rttr::variant& value);
};

} // namespace platform
