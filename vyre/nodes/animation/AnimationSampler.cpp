/*
 * Playback takes two steps: CacheStarts records the start values, then ApplyFromCurves evaluates
 * each curve at a given time and writes the component its name selects. Both pick position curves
 * through ComponentOf, so a cached target start belongs to a curve that is applied as a position.
 */
#include "vyre/nodes/animation/AnimationSampler.h"

#include "vyre/nodes/animation/VyreAnimation.h"

#include "platform/core/RectTransform.h"

namespace Vyre {

namespace {

// The component index a name selects for `property` (0 x, 1 y, 2 z), -1 when it selects none.
int ComponentOf(std::string_view name, std::string_view property, int components) {
    if (!name.starts_with(property)) return -1;
    static constexpr std::string_view suffixes[] = {".x", ".y", ".z"};
    // With components at 2 the ".z" suffix is not tried, so "m_AnchoredPosition.z" gives -1 and is
    // ignored.
    for (int i = 0; i < components; ++i)
        if (name.ends_with(suffixes[i])) return i;
    return -1;
}

} // namespace

AnimationStartsCache AnimationSampler::CacheStarts(const platform::Transform& target,
                                                   const VyreAnimation& animation, bool isReverse,
                                                   float duration) {
    AnimationStartsCache cache;
    const auto* rect = dynamic_cast<const platform::RectTransform*>(&target);
    for (const auto& [name, curve] : animation.AnimationCurves()) {
        // Reverse playback begins at the far end of the curve, so its start value is the one at
        // duration.
        cache.SetCurveStartCache(name, curve.Evaluate(isReverse ? duration : 0.0f));
        const int axis = ComponentOf(name, ANCHORED_POSITION, 2);
        if (axis >= 0 && rect != nullptr) cache.SetTargetStartCache(name, rect->anchoredPosition[axis]);
    }
    return cache;
}

void AnimationSampler::ApplyFromCurves(platform::Transform& target, const AnimationStartsCache& cache,
                                       const VyreAnimation& animation, float time, bool isRelative) {
    auto* rect = dynamic_cast<platform::RectTransform*>(&target);
    for (const auto& [name, curve] : animation.AnimationCurves()) {
        // Relative example: the curve started at 10, the target stood at 50 and the curve is now
        // 30, giving 30 + 50 - 10 = 70. Rotation curves get no target start, so they stay
        // absolute.
        float value = curve.Evaluate(time);
        if (isRelative && cache.HasTargetStartCache(name))
            value += cache.GetTargetStartCache(name) - cache.GetCurveStartCache(name);
        if (const int axis = ComponentOf(name, ANCHORED_POSITION, 2); axis >= 0) {
            if (rect != nullptr) rect->anchoredPosition[axis] = value;
        } else if (const int angle = ComponentOf(name, LOCAL_EULER_ANGLES, 3); angle >= 0) {
            // The angles are read again for each curve, so the other two components are written
            // back and only one is replaced.
            glm::vec3 euler = target.GetLocalEulerAngles();
            euler[angle] = value;
            target.SetLocalEulerAngles(euler);
        }
    }
}

} // namespace Vyre
