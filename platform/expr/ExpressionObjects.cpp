/*
 * Keeps a table from handle type to a pair of functions, one unwrapping a handle to its object and
 * one wrapping an object in a handle. Register adds entries, the queries look types up in the same
 * table, and plain pointers to classes derived from Object are recognised by reflection without an
 * entry. A handle type outside the built-in five must be registered before values holding it count
 * as object references.
 */
#include "platform/expr/ExpressionObjects.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"

#include <unordered_map>

namespace platform {
namespace {

struct Handle {
    ExpressionObjects::HandleGetter get;
    ExpressionObjects::HandleMaker make;
};

// Built on first use, so registration can run during static initialisation in any order.
std::unordered_map<rttr::type, Handle>& Handles() {
    static std::unordered_map<rttr::type, Handle> handles = [] {
        std::unordered_map<rttr::type, Handle> h;
        // The null pointer argument only lets the lambda deduce T; it is not read.
        const auto add = [&h]<typename T>(T*) {
            h[rttr::type::get<Ref<T>>()] =
                Handle{[](const rttr::variant& v) -> Object* {
                           return static_cast<Object*>(v.get_value<Ref<T>>().Get());
                       },
                       [](Object* object) -> rttr::variant {
                           // A null object gives a typed, empty Ref, while an object of the wrong
                           // class gives an empty variant.
                           if (object == nullptr) return Ref<T>();
                           T* typed = dynamic_cast<T*>(object);
                           if (typed == nullptr) return {};
                           return Ref<T>(typed);
                       }};
        };
        add(static_cast<Object*>(nullptr));
        add(static_cast<GameObject*>(nullptr));
        add(static_cast<Component*>(nullptr));
        add(static_cast<Transform*>(nullptr));
        add(static_cast<RectTransform*>(nullptr));
        return h;
    }();
    return handles;
}

bool IsObjectPointer(const rttr::type& type) {
    return type.is_pointer() && type.get_raw_type().is_derived_from(rttr::type::get<Object>());
}

} // namespace

void ExpressionObjects::Register(const rttr::type& handleType, HandleGetter getter, HandleMaker maker) {
    // Registering the same type again replaces its entry.
    Handles()[handleType] = Handle{getter, maker};
}

bool ExpressionObjects::IsHandleType(const rttr::type& type) {
    return Handles().count(type) != 0;
}

rttr::variant ExpressionObjects::MakeHandle(const rttr::type& handleType, Object* object) {
    const auto found = Handles().find(handleType);
    if (found == Handles().end()) return {};
    return found->second.make(object);
}

bool ExpressionObjects::IsObjectReference(const rttr::variant& value) {
    const rttr::type type = value.get_type();
    return IsObjectPointer(type) || Handles().count(type) != 0;
}

Object* ExpressionObjects::ToObject(const rttr::variant& value) {
    const rttr::type type = value.get_type();
    if (IsObjectPointer(type)) {
        bool ok = false;
        Object* object = value.convert<Object*>(&ok);
        return ok ? object : nullptr;
    }
    const auto found = Handles().find(type);
    if (found == Handles().end()) return nullptr;
    return found->second.get(value);
}

} // namespace platform
