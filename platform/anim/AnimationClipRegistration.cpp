/*
 * Describes keyframes, curves, bindings and clips to RTTR, and attaches the rules that clip
 * content has to meet. Keyframes, curves and bindings are created as plain values because they sit
 * inside vectors and structs, while a clip is created as a raw pointer.
 */
#include "platform/anim/AnimationClip.h"
#include "platform/assets/AssetReferences.h"
#include "platform/assets/FieldRules.h"
#include "platform/core/GameObject.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace platform;
    registration::class_<Keyframe>("Keyframe")
        .constructor<>()(policy::ctor::as_object)
        .property("time", &Keyframe::time)
        .property("value", &Keyframe::value)
        .property("inTangent", &Keyframe::inTangent)
        .property("outTangent", &Keyframe::outTangent);
    registration::class_<AnimationCurve>("AnimationCurve")
        .constructor<>()(policy::ctor::as_object)
        .property("keys", &AnimationCurve::keys)
        .method("Evaluate", &AnimationCurve::Evaluate)
        .method("Length", &AnimationCurve::Length);
    registration::class_<AnimationClipCurve>("AnimationClipCurve")
        .constructor<>()(policy::ctor::as_object)
        .property("path", &AnimationClipCurve::path)
        .property("component", &AnimationClipCurve::component)
        .property("property", &AnimationClipCurve::property)
        .property("field", &AnimationClipCurve::field)
        .property("curve", &AnimationClipCurve::curve);
    registration::class_<AnimationClip>("AnimationClip")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("length", &AnimationClip::length)
        .property("curves", &AnimationClip::curves)
        .method("SampleAnimation", &AnimationClip::SampleAnimation);
    RegisterAssetReferences<AnimationClip>();
    FieldRules::AtLeast<AnimationClip>("length", 0.0);
    FieldRules::Object<AnimationClip>([](const AnimationClip& clip) -> Status {
        // Stops at the first malformed curve and names it by index. If the second curve has key
        // times 0, 0.6, 0.3, the error points at "curves[1].curve.keys". Evaluate depends on this
        // order, because it finds its segment by binary search.
        for (std::size_t i = 0; i < clip.curves.size(); ++i)
            if (!clip.curves[i].curve.IsWellFormed())
                return FieldError("curves[" + std::to_string(i) + "].curve.keys",
                                  "keys must have finite times and values, in ascending order of time");
        // A default Status reports success; a clip without curves gets here too.
        return {};
    });
}
