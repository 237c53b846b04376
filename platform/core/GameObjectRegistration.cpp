// The scene object's own fields, reached by the console as @ID.name, @ID.active and so on.
#include "platform/core/GameObject.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using platform::GameObject;
    rttr::registration::class_<GameObject>("GameObject")
        .property("name", &GameObject::GetName, &GameObject::SetName)
        .property("tag", &GameObject::GetTag, &GameObject::SetTag)
        .property("layer", &GameObject::GetLayer, &GameObject::SetLayer)
        .property("active", &GameObject::ActiveSelf, &GameObject::SetActive)
        .property_readonly("activeInHierarchy", &GameObject::ActiveInHierarchy)
        .property_readonly("path", &GameObject::Path);
}
