#pragma once
// Scene objects inside expression values. A value may hold a handle (Ref<T>) or a plain pointer to
// an object; functions that take "a transform" want the object behind either. Handle types are
// taught here once (RegisterHandle<T>, done for every type content can reference), plain pointers
// to reflected classes derived from Object need nothing.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <rttr/type>
#include <rttr/variant.h>

namespace platform {

class ExpressionObjects {
public:
    using HandleGetter = Object* (*)(const rttr::variant& handle);
    // A handle to `object`, or an empty variant when the object is not of the handle's type.
    using HandleMaker = rttr::variant (*)(Object* object);

    template <typename T> static void RegisterHandle() {
        Register(
            rttr::type::get<Ref<T>>(),
            [](const rttr::variant& v) -> Object* {
                return static_cast<Object*>(v.get_value<Ref<T>>().Get());
            },
            [](Object* object) -> rttr::variant {
                if (object == nullptr) return Ref<T>();
                T* typed = dynamic_cast<T*>(object);
                if (typed == nullptr) return {};
                return Ref<T>(typed);
            });
    }

    static bool IsHandleType(const rttr::type& type);
    // A handle of `handleType` (a registered one) to `object`; empty when it is not of that type.
    static rttr::variant MakeHandle(const rttr::type& handleType, Object* object);

    // Whether `value` holds a handle or a pointer to an object (alive or not).
    static bool IsObjectReference(const rttr::variant& value);
    // The live object `value` refers to, or null (not a reference, an empty handle, a destroyed
    // target).
    static Object* ToObject(const rttr::variant& value);

private:
    static void Register(const rttr::type& handleType, HandleGetter getter, HandleMaker maker);
};

} // namespace platform
