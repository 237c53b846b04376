/*
 * Makes CanvasGroup's settings and its two queries reachable by name through RTTR.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/ui/CanvasGroup.h"

#include <rttr/registration>

// Both registered methods are static: they work on the object passed as argument, not on a group
// instance.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;

    registration::class_<CanvasGroup>("CanvasGroup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("alpha", &CanvasGroup::alpha)
        .property("interactable", &CanvasGroup::interactable)
        .property("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .method("EffectiveAlpha", &CanvasGroup::EffectiveAlpha)
        .method("AllowsInteraction", &CanvasGroup::AllowsInteraction);
    RegisterObjectReferences<CanvasGroup>();
}
