/*
 * Makes the animation asset known to reflection and to the JSON layer. The curve map has its own
 * pair of converters, which hand each curve on to the platform's JSON conversion, and further
 * rules check the duration and the keys of the curves. Failures in reading or checking a curve
 * name the path of the field concerned.
 */
#include "vyre/nodes/animation/VyreAnimation.h"

#include "platform/assets/AssetReferences.h"
#include "platform/assets/FieldRules.h"
#include "platform/reflect/JsonValue.h"

#include <nlohmann/json.hpp>
#include <rttr/registration>

namespace {

using namespace Vyre;

// Content writes the curves as one object keyed by property name.
platform::Result<rttr::variant> ReadCurves(const nlohmann::json& json, const rttr::type&,
                                           platform::JsonReadContext* ctx, const std::string& fieldPath) {
    // Null and arrays are refused too; an empty object gives an empty map.
    if (!json.is_object())
        return platform::FieldError(fieldPath, "expected an object of curves by property name");
    AnimationCurveMap curves;
    for (const auto& [name, value] : json.items()) {
        // The name is appended to the path, so field "a" and curve "b.c" report as "a.b.c". The
        // first bad curve fails the whole map.
        auto curve = platform::JsonValue::Read(value, rttr::type::get<platform::AnimationCurve>(), ctx,
                                               fieldPath + "." + name);
        if (!curve.Ok()) return curve.GetError();
        curves[name] = curve.Value().get_value<platform::AnimationCurve>();
    }
    return rttr::variant(std::move(curves));
}

nlohmann::json WriteCurves(const rttr::variant& value) {
    // Starting from object() makes an empty map come out as {}, which ReadCurves accepts; a
    // default json value would be null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, curve] : value.get_value<AnimationCurveMap>()) {
        auto written = platform::JsonValue::Write(rttr::variant(curve));
        // A curve that cannot be written keeps its key, with null as the value.
        out[name] = written.Ok() ? written.Value() : nlohmann::json();
    }
    return out;
}

} // namespace

RTTR_REGISTRATION {
    using namespace rttr;
    registration::class_<VyreAnimation>("VyreAnimation")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("_duration", &VyreAnimation::_duration)
        .property("_animationCurves", &VyreAnimation::_animationCurves)
        .property_readonly("Duration", &VyreAnimation::Duration)
        .property_readonly("AnimationCurves", &VyreAnimation::AnimationCurves)
        .method("SerializeToBytes", &VyreAnimation::SerializeToBytes)
        .method("DeserializeFromBytes", &VyreAnimation::DeserializeFromBytes);
    platform::JsonValue::RegisterConverter(type::get<AnimationCurveMap>(), &ReadCurves, &WriteCurves);
    platform::RegisterAssetReferences<VyreAnimation>();
    platform::FieldRules::AtLeast<VyreAnimation>("_duration", 0.0);
    platform::FieldRules::Object<VyreAnimation>([](const VyreAnimation& animation) -> platform::Status {
        // Stops at the first malformed curve in name order, as std::map is sorted; an empty map
        // passes.
        for (const auto& [name, curve] : animation._animationCurves)
            if (!curve.IsWellFormed())
                return platform::FieldError(
                    "_animationCurves." + name + ".keys",
                    "keys must have finite times and values, in ascending order of time");
        return {};
    });
}
