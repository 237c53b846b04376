#pragma once
// A graph's clips extracted into named curves, each clip once, on its first lookup. A curve is
// named by its binding: "path/Component.property.field" (no "path/" for the clip's own object,
// no ".field" for a float property).

#include "vyre/nodes/animation/ExtractedClip.h"

#include <map>
#include <string>

namespace platform {
class AnimationClip;
struct AnimationClipCurve;
} // namespace platform

namespace Vyre {

class ExtractedClipCache {
public:
    // Null for no clip.
    const ExtractedClip* GetExtractedClip(const platform::AnimationClip* clip);
    static std::string CurveName(const platform::AnimationClipCurve& binding);

    std::map<const platform::AnimationClip*, ExtractedClip> _clips;
};

} // namespace Vyre
