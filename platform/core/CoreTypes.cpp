// Reflection of the scene-tree types, so content and the automation console reach their fields.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"

#include <rttr/registration>

// RTTR runs this block during static initialisation, before main. The quoted strings are the names
// reflection looks up, and GameObject::GetComponent(typeName) resolves through them, so changing
// one breaks callers that pass the old text. Properties with a setter go through it: writing
// "active" runs SetActive and so updates the whole subtree, while the RectTransform entries write
// their fields directly. "active" is the object's own flag, so under an inactive parent it can
// read true while "activeInHierarchy" reads false. The as_raw_ptr policy makes the two
// constructors return a plain pointer, which the code creating the object must take ownership of.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;
    registration::class_<Object>("Object").property_readonly("instanceId", &Object::GetInstanceId);
    registration::class_<Component>("Component")
        .property("enabled", &Component::IsEnabled, &Component::SetEnabled);
    registration::class_<GameObject>("GameObject")
        .property("name", &GameObject::GetName, &GameObject::SetName)
        .property("tag", &GameObject::GetTag, &GameObject::SetTag)
        .property("layer", &GameObject::GetLayer, &GameObject::SetLayer)
        .property("active", &GameObject::ActiveSelf, &GameObject::SetActive)
        .property_readonly("activeInHierarchy", &GameObject::ActiveInHierarchy)
        .property_readonly("path", &GameObject::Path);
    registration::class_<Transform>("Transform")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .property("position", &Transform::GetPosition, &Transform::SetPosition)
        .property("rotation", &Transform::GetRotation, &Transform::SetRotation)
        .property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
        .property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles);
    registration::class_<RectTransform>("RectTransform")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("anchorMin", &RectTransform::anchorMin)
        .property("anchorMax", &RectTransform::anchorMax)
        .property("pivot", &RectTransform::pivot)
        .property("anchoredPosition", &RectTransform::anchoredPosition)
        .property("sizeDelta", &RectTransform::sizeDelta);
}
