#pragma once
// Teaches content and the automation console how to read and write reference fields of a type:
//   RegisterObjectReferences<T>()  for Ref<T> of a scene object or component (a path inside the
//                                  template or scene being built; an instance id from tools);
//   RegisterAssetReferences<T>()   for T* of a data asset (its content path).
// Call them from the type's RTTR_REGISTRATION block.

#include "platform/assets/ObjectHandleTypes.h"
#include "platform/core/Ref.h"
#include "platform/reflect/JsonValue.h"

#include <nlohmann/json.hpp>
#include <rttr/type>

namespace platform {

class Object;
class DataAsset;

// What the content builder offers a reference field while it sets fields.
class ObjectResolver : public JsonReadContext {
public:
    virtual Result<Object*> ResolveObject(const std::string& path, const rttr::type& target) = 0;
};

namespace detail {
// The error of a referenced file, seen from the field that refers to it.
Error ReferencedFileError(Error error, const std::string& fieldPath);
Result<Object*> ReadObjectReference(const nlohmann::json& value, const rttr::type& target,
                                    JsonReadContext* ctx, const std::string& fieldPath);
nlohmann::json WriteObjectReference(const Object* target);
Result<DataAsset*> ReadAssetReference(const nlohmann::json& value, const rttr::type& target,
                                      const std::string& fieldPath);
nlohmann::json WriteAssetReference(const DataAsset* asset);
} // namespace detail

template <typename T> void RegisterObjectReferences() {
    JsonValue::RegisterConverter(
        rttr::type::get<Ref<T>>(),
        [](const nlohmann::json& value, const rttr::type&, JsonReadContext* ctx,
           const std::string& fieldPath) -> Result<rttr::variant> {
            auto found = detail::ReadObjectReference(value, rttr::type::get<T>(), ctx, fieldPath);
            if (!found.Ok()) return found.GetError();
            return rttr::variant(Ref<T>(static_cast<T*>(found.Value())));
        },
        [](const rttr::variant& v) { return detail::WriteObjectReference(v.get_value<Ref<T>>().Get()); });
    ObjectHandleTypes::Register(
        rttr::type::get<Ref<T>>(),
        {rttr::type::get<T>(), [](const rttr::variant& v) -> Object* { return v.get_value<Ref<T>>().Get(); },
         [](Object* object) -> rttr::variant {
             if (object == nullptr) return rttr::variant(Ref<T>());
             T* typed = dynamic_cast<T*>(object);
             return typed != nullptr ? rttr::variant(Ref<T>(typed)) : rttr::variant();
         }});
}

template <typename T> void RegisterAssetReferences() {
    auto read = [](const nlohmann::json& value, const rttr::type&, JsonReadContext*,
                   const std::string& fieldPath) -> Result<rttr::variant> {
        auto found = detail::ReadAssetReference(value, rttr::type::get<T>(), fieldPath);
        if (!found.Ok()) return found.GetError();
        return rttr::variant(static_cast<T*>(found.Value()));
    };
    JsonValue::RegisterConverter(rttr::type::get<T*>(), read, [](const rttr::variant& v) {
        return detail::WriteAssetReference(v.get_value<T*>());
    });
}

} // namespace platform
