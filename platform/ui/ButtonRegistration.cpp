/*
 * Makes Button reachable by name through RTTR; the registration block runs during static
 * initialisation, before any explicit call.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"
#include "platform/ui/Button.h"

#include <rttr/registration>

// as_raw_ptr makes reflected construction return a bare pointer, which its receiver must own.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<Button>("Button")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("interactable", &Button::interactable)
        .property("targetGraphic", &Button::targetGraphic)
        .method("Click", &Button::Click)
        .method("IsInteractable", &Button::IsInteractable)
        .method("IsPressed", &Button::IsPressed);
    RegisterEvent<Button>("onClick", &Button::onClick);
    RegisterObjectReferences<Button>();
}
