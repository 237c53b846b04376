/*
 * Moves scene objects between the handle types that reflected values carry. The handle type is
 * matched exactly against four known kinds, each standing for a class, and the class relation then
 * decides whether one handle may stand in for another. Convert ties it together: it checks the
 * types, pulls the object out and wraps it in the target's handle.
 */
#include "vyre/variables/ObjectValues.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"

namespace Vyre {
namespace {

using platform::Component;
using platform::GameObject;
using platform::Object;
using platform::RectTransform;
using platform::Ref;
using platform::Transform;

template <typename T> bool Is(const rttr::type& t) {
    return t == rttr::type::get<Ref<T>>();
}

// An object of another class makes dynamic_cast give null, so the result is an empty handle of the
// asked type. An invalid variant comes back only for a type that is none of the four.
rttr::variant HandleTo(const rttr::type& handleType, Object* object) {
    if (Is<RectTransform>(handleType)) return Ref<RectTransform>(dynamic_cast<RectTransform*>(object));
    if (Is<Transform>(handleType)) return Ref<Transform>(dynamic_cast<Transform*>(object));
    if (Is<GameObject>(handleType)) return Ref<GameObject>(dynamic_cast<GameObject*>(object));
    if (Is<Component>(handleType)) return Ref<Component>(dynamic_cast<Component*>(object));
    return {};
}

} // namespace

Object* ObjectValues::AsObject(const rttr::variant& value) {
    const rttr::type t = value.get_type();
    if (Is<RectTransform>(t)) return value.get_value<Ref<RectTransform>>().Get();
    if (Is<Transform>(t)) return value.get_value<Ref<Transform>>().Get();
    if (Is<GameObject>(t)) return value.get_value<Ref<GameObject>>().Get();
    if (Is<Component>(t)) return value.get_value<Ref<Component>>().Get();
    // Raw pointers are read here too, though HandledClass gives void for them, so Convert does not
    // turn a pointer into a handle.
    if (t.is_pointer() && t.get_raw_type().is_derived_from(rttr::type::get<Object>())) {
        bool ok = false;
        Object* o = value.convert<Object*>(&ok);
        return ok ? o : nullptr;
    }
    return nullptr;
}

rttr::type ObjectValues::HandledClass(const rttr::type& handleType) {
    if (Is<RectTransform>(handleType)) return rttr::type::get<RectTransform>();
    if (Is<Transform>(handleType)) return rttr::type::get<Transform>();
    if (Is<GameObject>(handleType)) return rttr::type::get<GameObject>();
    if (Is<Component>(handleType)) return rttr::type::get<Component>();
    return rttr::type::get<void>();
}

bool ObjectValues::IsAssignable(const rttr::type& targetType, const rttr::type& valueType) {
    if (targetType == valueType) return true;
    const rttr::type target = HandledClass(targetType);
    const rttr::type value = HandledClass(valueType);
    // Void marks a type that is no handle. Both tests are needed because RTTR counts a type as
    // derived from itself: int and float would both become void and pass as assignable.
    return target != rttr::type::get<void>() && value != rttr::type::get<void>() &&
           value.is_derived_from(target);
}

rttr::variant ObjectValues::Convert(const rttr::variant& value, const rttr::type& targetType) {
    if (value.get_type() == targetType) return value;
    if (!IsAssignable(targetType, value.get_type())) return {};
    // A handle whose object is gone converts to an empty handle of the target type, which is still
    // a valid variant, unlike the refusal above.
    return HandleTo(targetType, AsObject(value));
}

} // namespace Vyre
