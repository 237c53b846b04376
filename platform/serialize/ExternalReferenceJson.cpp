/*
 * Turns one JSON entry of an external reference list into an ExternalReference held in a variant,
 * and back. Read tells the forms apart by JSON type first and by key second, sends scene objects
 * to ReadObject and loads assets and templates through AssetDatabase. Write tests the kinds in the
 * same order. A malformed entry gives an error with its field path, not an empty reference.
 */
#include "platform/serialize/ExternalReferenceJson.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReferences.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {

using nlohmann::json;

// The replace handler swaps invalid UTF-8 for a replacement character; the default one would throw
// while an error message is being built.
std::string Text(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The variant's type is ExternalReference whichever kind of target it holds.
Result<rttr::variant> Entry(ExternalReference reference) {
    return rttr::variant(reference);
}

// A null `component` means the entry names the object itself, so a GameObject is looked up;
// otherwise the named class is the type asked for.
Result<rttr::variant> ReadObject(const json& object, const json* component, JsonReadContext* ctx,
                                 const std::string& fieldPath) {
    rttr::type target = rttr::type::get<GameObject>();
    if (component != nullptr) {
        if (!component->is_string())
            return FieldError(fieldPath,
                              "\"component\" must be a component class name, got " + Text(*component));
        target = rttr::type::get_by_name(component->get<std::string>());
        // An unknown name gives an invalid type. Component itself passes, as rttr counts a type as
        // derived from itself.
        if (!target.is_valid() || !target.is_derived_from(rttr::type::get<Component>()))
            return FieldError(fieldPath, Text(*component) + " is not a component class");
    }
    Result<Object*> found = detail::ReadObjectReference(object, target, ctx, fieldPath);
    if (!found) return found.GetError();
    return Entry(ExternalReference(found.Value()));
}

} // namespace

Result<rttr::variant> ExternalReferenceJson::Read(const json& value, const rttr::type&, JsonReadContext* ctx,
                                                  const std::string& fieldPath) {
    if (value.is_null()) return Entry(ExternalReference());
    if (value.is_string()) return ReadObject(value, nullptr, ctx, fieldPath);
    if (!value.is_object() || value.size() > 2)
        return FieldError(
            fieldPath, "expected null, an object path, or {\"object\"}, {\"asset\"} or {\"template\"}, got " +
                           Text(value));
    if (auto object = value.find("object"); object != value.end()) {
        auto component = value.find("component");
        // With two keys the second has to be "component", so {"object": "A", "asset": "b"} is
        // refused here.
        if (value.size() == 2 && component == value.end())
            return FieldError(fieldPath,
                              "an object entry holds \"object\" and \"component\" only, got " + Text(value));
        // An empty entry is a plain null, so a null under "object" is an error.
        if (object->is_null()) return FieldError(fieldPath, "\"object\" must be an object path or id");
        return ReadObject(*object, component != value.end() ? &*component : nullptr, ctx, fieldPath);
    }
    // Only entries without "object" get this far. A lone "component" passes this test and ends at
    // the last error below.
    if (value.size() != 1)
        return FieldError(fieldPath, "an asset or template entry holds one key, got " + Text(value));
    if (auto asset = value.find("asset"); asset != value.end()) {
        if (!asset->is_string())
            return FieldError(fieldPath, "\"asset\" must be a content path, got " + Text(*asset));
        Result<DataAsset*> loaded = AssetDatabase::LoadDataAsset(asset->get<std::string>());
        if (!loaded) return detail::ReferencedFileError(loaded.GetError(), fieldPath);
        return Entry(ExternalReference(loaded.Value()));
    }
    if (auto tmpl = value.find("template"); tmpl != value.end()) {
        if (!tmpl->is_string())
            return FieldError(fieldPath, "\"template\" must be a content path, got " + Text(*tmpl));
        Result<const Template*> loaded = AssetDatabase::LoadTemplate(tmpl->get<std::string>());
        if (!loaded) return detail::ReferencedFileError(loaded.GetError(), fieldPath);
        return Entry(ExternalReference(loaded.Value()));
    }
    return FieldError(fieldPath, "expected \"object\", \"asset\" or \"template\", got " + Text(value));
}

json ExternalReferenceJson::Write(const rttr::variant& value) {
    const ExternalReference& reference = value.get_value<ExternalReference>();
    if (const Object* object = reference.GetObject()) {
        // Tested first because a component is an Object too. It is written as its owner's id plus
        // its class name, the pair that ReadObject takes.
        if (const auto* component = dynamic_cast<const Component*>(object)) {
            return {{"object", component->GetGameObject()->GetInstanceId()},
                    {"component", rttr::type::get(*component).get_name().to_string()}};
        }
        return {{"object", object->GetInstanceId()}};
    }
    if (const DataAsset* asset = reference.GetAsset()) return {{"asset", asset->AssetPath()}};
    if (const Template* tmpl = reference.GetTemplate()) return {{"template", tmpl->Path()}};
    // Reached by an empty entry, which includes one whose object has been destroyed.
    return nullptr;
}

} // namespace platform
