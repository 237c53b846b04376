/*
 * Both lookups use find instead of operator[], so asking for a missing name adds no entry that
 * HasTargetStartCache would then report.
 */
#include "vyre/nodes/animation/AnimationStartsCache.h"

namespace Vyre {

float AnimationStartsCache::GetCurveStartCache(const std::string& name) const {
    auto found = _cachedCurveStarts.find(name);
    return found != _cachedCurveStarts.end() ? found->second : 0.0f;
}

float AnimationStartsCache::GetTargetStartCache(const std::string& name) const {
    auto found = _cachedTargetStarts.find(name);
    return found != _cachedTargetStarts.end() ? found->second : 0.0f;
}

} // namespace Vyre
