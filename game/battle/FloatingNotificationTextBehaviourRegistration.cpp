/*
 * Registers the floating message and its provider with RTTR before main runs, so a message can be
 * shown by name through either of them.
 */
#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "platform/assets/AssetReferences.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// NormalizedLifetime is a method registered as a read-only property, so each read by name computes
// it afresh from the clock. The provider has only static members, so it gets no constructor, and
// its calls need no object. Its active pointer is read-only here; RegisterBehaviour is the way to
// change it. ShowText exists under both classes: on the behaviour it acts on that object, on the
// provider it goes to the active one.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::FloatingNotificationTextBehaviour;
    using game::FloatingNotificationTextProvider;
    registration::class_<FloatingNotificationTextBehaviour>("FloatingNotificationTextBehaviour")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("CanvasGroupComponent", &FloatingNotificationTextBehaviour::CanvasGroupComponent)
        .property("dieAt", &FloatingNotificationTextBehaviour::dieAt)
        .property("startAt", &FloatingNotificationTextBehaviour::startAt)
        .property("TextComponent", &FloatingNotificationTextBehaviour::TextComponent)
        .property("riseDistance", &FloatingNotificationTextBehaviour::riseDistance)
        .property_readonly("NormalizedLifetime", &FloatingNotificationTextBehaviour::NormalizedLifetime)
        .method("ShowText", &FloatingNotificationTextBehaviour::ShowText)
        .method("ResetAnimation", &FloatingNotificationTextBehaviour::ResetAnimation);
    registration::class_<FloatingNotificationTextProvider>("FloatingNotificationTextProvider")
        .property_readonly("active", &FloatingNotificationTextProvider::active)
        .method("ShowText", &FloatingNotificationTextProvider::ShowText)
        .method("RegisterBehaviour", &FloatingNotificationTextProvider::RegisterBehaviour);
}
