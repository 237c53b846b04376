#pragma once
// Scene objects inside reflected values. Graphs hold them as handles (Ref<Transform>,
// Ref<RectTransform>, Ref<GameObject>, Ref<Component>), so a destroyed object reads as absent;
// these helpers see through the handle kinds.

#include "platform/core/Object.h"

#include <rttr/type>

namespace Vyre {

class ObjectValues {
public:
    // The object a handle or pointer value names; null for anything else or a destroyed object.
    static platform::Object* AsObject(const rttr::variant& value);
    // The class a handle type names (Transform for Ref<Transform>); invalid for other types.
    static rttr::type HandledClass(const rttr::type& handleType);
    // Whether a value of `valueType` may be stored where `targetType` is expected: the same type,
    // or a handle to a class derived from the one the target handles.
    static bool IsAssignable(const rttr::type& targetType, const rttr::type& valueType);
    // `value` as a value of `targetType` (a handle re-typed to its base); invalid when it is not.
    static rttr::variant Convert(const rttr::variant& value, const rttr::type& targetType);
};

} // namespace Vyre
