#include "vyre/tween/EaseFunctions.h"
#include "vyre/tween/VyreTween.h"
#include "vyre/tween/VyreTweenCore.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::enumeration<EaseType>("EaseType")(
        value("LINEAR", EaseType::LINEAR), value("CUBIC_IN", EaseType::CUBIC_IN),
        value("CUBIC_OUT", EaseType::CUBIC_OUT), value("CUBIC_INOUT", EaseType::CUBIC_INOUT),
        value("QUAD_IN", EaseType::QUAD_IN), value("QUAD_OUT", EaseType::QUAD_OUT),
        value("QUAD_INOUT", EaseType::QUAD_INOUT), value("QUART_IN", EaseType::QUART_IN),
        value("QUART_OUT", EaseType::QUART_OUT), value("QUART_INOUT", EaseType::QUART_INOUT),
        value("QUINT_IN", EaseType::QUINT_IN), value("QUINT_OUT", EaseType::QUINT_OUT),
        value("QUINT_INOUT", EaseType::QUINT_INOUT), value("EXPO_IN", EaseType::EXPO_IN),
        value("EXPO_OUT", EaseType::EXPO_OUT), value("EXPO_INOUT", EaseType::EXPO_INOUT),
        value("SINE_IN", EaseType::SINE_IN), value("SINE_OUT", EaseType::SINE_OUT),
        value("SINE_INOUT", EaseType::SINE_INOUT), value("BACK_IN", EaseType::BACK_IN),
        value("BACK_OUT", EaseType::BACK_OUT), value("BACK_INOUT", EaseType::BACK_INOUT),
        value("BOUNCE_IN", EaseType::BOUNCE_IN), value("BOUNCE_OUT", EaseType::BOUNCE_OUT),
        value("BOUNCE_INOUT", EaseType::BOUNCE_INOUT));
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
        .method("Kill", &VyreTween::Kill)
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
