#pragma once
// A designed animation of named float curves, played by the clip node on a UI rectangle. Content
// writes it as
//
//   {"class": "VyreAnimation", "_duration": 0.4, "_animationCurves": {
//     "m_AnchoredPosition.y": {"keys": [{"time": 0, "value": 0}, {"time": 0.4, "value": 30}]},
//     "localEulerAnglesRaw.z": {"keys": [...]}}}
//
// Names the sampler understands: "m_AnchoredPosition" + ".x"/".y" and "localEulerAnglesRaw" +
// ".x"/".y"/".z" (degrees); curves of other names are evaluated and ignored.

#include "vyre/model/GraphReferences.h"
#include "vyre/model/SerializationFormat.h"

#include "platform/anim/AnimationCurve.h"
#include "platform/assets/DataAsset.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Vyre {

using AnimationCurveMap = std::map<std::string, platform::AnimationCurve>;

class VyreAnimation : public platform::DataAsset {
public:
    VyreAnimation() {}
    float Duration() const { return _duration; }
    const AnimationCurveMap& AnimationCurves() const { return _animationCurves; }

    // The asset's content through the object-graph serializer (engine objects go to `references`).
    platform::Result<std::vector<std::uint8_t>> SerializeToBytes(SerializationFormat format,
                                                                 GraphReferences& references) const;
    // Replaces the content; a failure leaves the asset as it was.
    platform::Status DeserializeFromBytes(const std::vector<std::uint8_t>& bytes, SerializationFormat format,
                                          const GraphReferences& references);

    float _duration = 0.0f;
    AnimationCurveMap _animationCurves;

    RTTR_ENABLE(platform::DataAsset)
};

} // namespace Vyre
