/*
 * Answers whether a reflected value refers to a scene object, searching through wrappers, pointers
 * and containers. A type noted with its own test is judged by that test before the general rules
 * apply, so it has to be noted before its values are examined.
 */
#include "platform/assets/AssetReferences.h"

#include "platform/core/Object.h"

#include <unordered_map>

namespace platform {
namespace {
using ReferenceTest = bool (*)(const rttr::variant&);

std::unordered_map<rttr::type, ReferenceTest>& ReferenceTypes() {
    // Made on first call, so a type can be noted during static initialisation whatever order the
    // files start in.
    static std::unordered_map<rttr::type, ReferenceTest> types;
    return types;
}
} // namespace

namespace detail {
void NoteObjectReferenceType(const rttr::type& type, bool (*isSet)(const rttr::variant&)) {
    ReferenceTypes()[type] = isSet;
}
} // namespace detail

bool HoldsObjectReference(const rttr::variant& value) {
    const rttr::type type = value.get_type();
    if (auto it = ReferenceTypes().find(type); it != ReferenceTypes().end()) return it->second(value);
    if (type.is_wrapper()) return HoldsObjectReference(value.extract_wrapped_value());
    if (type.is_pointer()) {
        if (!type.get_raw_type().is_derived_from(rttr::type::get<Object>())) return false; // an asset
        bool ok = false;
        const Object* object = value.convert<Object*>(&ok);
        return !ok || object != nullptr; // unreadable: assume the worst
    }
    if (type.is_sequential_container()) {
        // One set reference is enough; an empty list, or one whose elements hold none, gives
        // false.
        for (const rttr::variant& item : value.create_sequential_view())
            if (HoldsObjectReference(item)) return true;
        return false;
    }
    // Keys and values of a map are not worth telling apart here.
    if (type.is_associative_container()) return value.create_associative_view().get_size() > 0;
    return false;
}

} // namespace platform
