/*
 * Answers questions about reflected types and values and keeps no state of its own. Classify
 * settles whether a value goes to the external reference list; IsSharedHolder and IsRecord are
 * tests for values that do not. Fields filters a class through IsSerialized, and FieldList names
 * that same filtered set.
 */
#include "platform/serialize/GraphTypes.h"

#include "platform/assets/DataAsset.h"
#include "platform/assets/ObjectHandleTypes.h"
#include "platform/assets/Template.h"
#include "platform/core/Object.h"

namespace platform {

GraphTypes::External GraphTypes::Classify(const rttr::type& type, const SerializeOptions& options) {
    if (options.references == nullptr) return External::NONE;
    // Looked up before the pointer test, so a handle type need not be a pointer.
    if (ObjectHandleTypes::Find(type) != nullptr) return External::HANDLE;
    if (!type.is_pointer()) return External::NONE;
    const rttr::type pointee = type.get_raw_type();
    if (pointee.is_derived_from(rttr::type::get<Object>())) return External::OBJECT;
    for (const rttr::type& external : options.externalTypes) {
        // TEMPLATE needs Template itself in the list, while a data asset also matches through a
        // listed base class.
        if (pointee == rttr::type::get<Template>() && external == pointee) return External::TEMPLATE;
        if (pointee.is_derived_from(external) && pointee.is_derived_from(rttr::type::get<DataAsset>()))
            return External::ASSET;
    }
    return External::NONE;
}

bool GraphTypes::IsSharedHolder(const rttr::type& type) {
    return type.is_wrapper() && type.get_wrapped_type().is_pointer() &&
           type.get_name().to_string().starts_with("std::shared_ptr<");
}

bool GraphTypes::IsRecord(const rttr::type& type) {
    return type.is_class() && !type.is_wrapper() &&
           (!type.get_properties().empty() || type.get_constructor().is_valid());
}

bool GraphTypes::IsSerialized(const rttr::property& property) {
    if (property.is_readonly()) return false;
    const rttr::variant skip = property.get_metadata(std::string(NON_SERIALIZED));
    // A property without the metadata yields an invalid variant and is kept, as is one marked
    // false.
    return !(skip.is_valid() && skip.to_bool());
}

std::vector<rttr::property> GraphTypes::Fields(const rttr::type& type) {
    std::vector<rttr::property> fields;
    for (const rttr::property& property : type.get_properties()) {
        if (IsSerialized(property)) fields.push_back(property);
    }
    return fields;
}

std::string GraphTypes::FieldList(const rttr::type& type) {
    std::string out;
    for (const rttr::property& property : Fields(type)) {
        if (!out.empty()) out += ", ";
        out += property.get_name().to_string();
    }
    return out;
}

const void* GraphTypes::Address(const rttr::variant& pointer) {
    return pointer.get_value<void*>();
}

// Takes off one wrapper only: an element of a list of shared pointers arrives as a reference
// wrapper and leaves as the std::shared_ptr. An item already of the element type stays whole, or a
// shared pointer would lose its holder.
rttr::variant GraphTypes::Unwrapped(const rttr::variant& item, const rttr::type& elementType) {
    if (item.get_type() != elementType && item.get_type().is_wrapper()) return item.extract_wrapped_value();
    return item;
}

} // namespace platform
