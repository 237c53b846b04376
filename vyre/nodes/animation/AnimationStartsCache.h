#pragma once
// Where one playback of a curve animation starts: each curve's value at the playback's start, and
// the target's own value of the properties that play relative to it.

#include <map>
#include <string>

namespace Vyre {

class AnimationStartsCache {
public:
    void SetCurveStartCache(const std::string& name, float value) { _cachedCurveStarts[name] = value; }
    // 0 for a name without an entry.
    float GetCurveStartCache(const std::string& name) const;
    void SetTargetStartCache(const std::string& name, float value) { _cachedTargetStarts[name] = value; }
    float GetTargetStartCache(const std::string& name) const;
    bool HasTargetStartCache(const std::string& name) const { return _cachedTargetStarts.contains(name); }

    std::map<std::string, float> _cachedCurveStarts;
    std::map<std::string, float> _cachedTargetStarts;
};

} // namespace Vyre
