/*
 * Publishes the tween driver, the tween and the easing curves to RTTR, so that code holding only a
 * string name can reach them. The block runs during static initialisation, before main, and needs
 * no call from elsewhere. Each string is the lookup key, independent of the C++ name beside it:
 * renaming a member leaves lookups working as long as its string stays, while editing a string
 * breaks whoever looks it up. A tween's timing fields go out through getters and so are read-only
 * here, whereas easeType and the easing defaults can be written.
 */
#include "vyre/tween/EaseFunctions.h"
#include "vyre/tween/VyreTween.h"
#include "vyre/tween/VyreTweenCore.h"

#include <rttr/registration>

// The raw-pointer policy replaces RTTR's default of wrapping a constructed object in a shared
// pointer, so a reflected driver instance is not freed by a handle. Kill has two overloads, and
// select_overload picks the one taking a bool; passing false does what the parameterless one does.
// GetGeneration matters to holders of a pooled tween: if they kept 3 and now read 4, the object
// has been handed out again and is no longer theirs to change or kill.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    // The curves' enumeration is the platform's, registered there as "EaseType".
    registration::class_<VyreTweenCore>("VyreTweenCore")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("_initialized", &VyreTweenCore::_initialized)
        .method("Initialize", &VyreTweenCore::Initialize)
        .method("UpdateInternal", &VyreTweenCore::UpdateInternal);
    registration::class_<VyreTween>("VyreTween")
        .property_readonly("target", &VyreTween::GetTarget)
        .property_readonly("delay", &VyreTween::GetDelay)
        .property_readonly("from", &VyreTween::GetFrom)
        .property_readonly("to", &VyreTween::GetTo)
        .property_readonly("duration", &VyreTween::GetDuration)
        .property_readonly("current", &VyreTween::GetCurrent)
        .property_readonly("running", &VyreTween::IsRunning)
        .property("easeType", &VyreTween::easeType)
        .method("EaseValue", &VyreTween::EaseValue)
        .method("CleanAll", &VyreTween::CleanAll)
        .method("SetDelay", &VyreTween::SetDelay)
        .method("SetEase", &VyreTween::SetEase)
        .method("Start", &VyreTween::Start)
        .method("Kill", select_overload<void(bool)>(&VyreTween::Kill))
        .method("GetTweenTarget", &VyreTween::GetTweenTarget)
        .method("GetGeneration", &VyreTween::GetGeneration)
        .method("Update", &VyreTween::Update);
    registration::class_<EaseFunctions>("EaseFunctions")
        .property("defaultPeriod", &EaseFunctions::defaultPeriod)
        .property("defaultAmplitude", &EaseFunctions::defaultAmplitude)
        .method("Evaluate", &EaseFunctions::Evaluate)
        .method("Linear", &EaseFunctions::Linear)
        .method("CubicIn", &EaseFunctions::CubicIn)
        .method("CubicOut", &EaseFunctions::CubicOut)
        .method("CubicInOut", &EaseFunctions::CubicInOut)
        .method("QuadIn", &EaseFunctions::QuadIn)
        .method("QuadOut", &EaseFunctions::QuadOut)
        .method("QuadInOut", &EaseFunctions::QuadInOut)
        .method("QuartIn", &EaseFunctions::QuartIn)
        .method("QuartOut", &EaseFunctions::QuartOut)
        .method("QuartInOut", &EaseFunctions::QuartInOut)
        .method("QuintIn", &EaseFunctions::QuintIn)
        .method("QuintOut", &EaseFunctions::QuintOut)
        .method("QuintInOut", &EaseFunctions::QuintInOut)
        .method("ExpoIn", &EaseFunctions::ExpoIn)
        .method("ExpoOut", &EaseFunctions::ExpoOut)
        .method("ExpoInOut", &EaseFunctions::ExpoInOut)
        .method("SineIn", &EaseFunctions::SineIn)
        .method("SineOut", &EaseFunctions::SineOut)
        .method("SineInOut", &EaseFunctions::SineInOut)
        .method("BounceIn", &EaseFunctions::BounceIn)
        .method("BounceOut", &EaseFunctions::BounceOut)
        .method("BounceInOut", &EaseFunctions::BounceInOut)
        .method("BackIn", &EaseFunctions::BackIn)
        .method("BackOut", &EaseFunctions::BackOut)
        .method("BackInOut", &EaseFunctions::BackInOut)
        .method("CircleIn", &EaseFunctions::CircleIn)
        .method("CircleOut", &EaseFunctions::CircleOut)
        .method("CircleInOut", &EaseFunctions::CircleInOut)
        .method("ElasticIn", &EaseFunctions::ElasticIn)
        .method("ElasticOut", &EaseFunctions::ElasticOut)
        .method("ElasticInOut", &EaseFunctions::ElasticInOut);
}
