#include "vyre/nodes/animation/ExtractedClipCache.h"

#include "platform/anim/AnimationClip.h"

namespace Vyre {

std::string ExtractedClipCache::CurveName(const platform::AnimationClipCurve& binding) {
    // Path "Body", component "Label", property "color" and field "r" give "Body/Label.color.r";
    // with path and field empty the result is "Label.color".
    std::string name = binding.path.empty() ? std::string() : binding.path + "/";
    name += binding.component + "." + binding.property;
    if (!binding.field.empty()) name += "." + binding.field;
    return name;
}

const ExtractedClip* ExtractedClipCache::GetExtractedClip(const platform::AnimationClip* clip) {
    if (clip == nullptr) return nullptr;
    // One call finds or inserts: added is true only for a new clip, so a known clip is not
    // extracted again even if its length has changed since.
    auto [entry, added] = _clips.try_emplace(clip);
    if (added) {
        entry->second.length = clip->length;
        for (const platform::AnimationClipCurve& binding : clip->curves)
            entry->second._animationCurves[CurveName(binding)] = binding.curve;
    }
    // Entries of a std::map do not move, so this pointer stays valid while other clips are added.
    return &entry->second;
}

} // namespace Vyre
