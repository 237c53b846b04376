#pragma once
// A designed animation as a data asset: float curves bound to properties of objects under the
// object it plays on, sampled at a time. Clips are written in JSON:
//
//   {"class": "AnimationClip", "length": 0.6, "curves": [
//     {"path": "Lid", "component": "RectTransform", "property": "anchoredPosition", "field": "y",
//      "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.6, "value": 40}]}},
//     {"path": "", "component": "CanvasGroup", "property": "alpha", "curve": {...}}]}
//
// `path` names a child by "/"-separated names ("" for the object itself); `component` is a
// registered component class ("Transform" reaches a RectTransform too); `property` is one of its
// registered float, vector, colour or Euler-angle properties; `field` picks x, y, z, w or r, g, b, a
// of a vector or colour property. A binding whose object, component or property is missing is
// skipped where the clip plays (an animation made for another object), with one warning per
// binding and object.

#include "platform/anim/AnimationCurve.h"
#include "platform/assets/DataAsset.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class GameObject;

struct AnimationClipCurve {
    std::string path;
    std::string component = "Transform";
    std::string property;
    std::string field;
    AnimationCurve curve;
};

class AnimationClip : public DataAsset {
public:
    AnimationClip() {}
    float length = 0.0f;
    std::vector<AnimationClipCurve> curves;

    // Sets every bound property of `root`'s tree to its curve's value at `time`.
    void SampleAnimation(GameObject* root, float time) const;

    RTTR_ENABLE(DataAsset)

private:
    void WarnOnce(std::size_t binding, const GameObject* root, const std::string& text) const;
    // (binding, object) pairs already reported, so a clip played every frame warns once.
    mutable std::vector<std::pair<std::size_t, std::int64_t>> warned;
};

} // namespace platform
