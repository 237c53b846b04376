/*
 * Registers the start-value cache with RTTR, its two maps as properties and its accessors as
 * methods. The as_object policy makes reflection create it by value, which matches CacheStarts
 * returning it by value.
 */
#include "vyre/nodes/animation/AnimationStartsCache.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimationStartsCache>("AnimationStartsCache")
        .constructor<>()(policy::ctor::as_object)
        .property("_cachedCurveStarts", &AnimationStartsCache::_cachedCurveStarts)
        .property("_cachedTargetStarts", &AnimationStartsCache::_cachedTargetStarts)
        .method("SetCurveStartCache", &AnimationStartsCache::SetCurveStartCache)
        .method("GetCurveStartCache", &AnimationStartsCache::GetCurveStartCache)
        .method("SetTargetStartCache", &AnimationStartsCache::SetTargetStartCache)
        .method("GetTargetStartCache", &AnimationStartsCache::GetTargetStartCache)
        .method("HasTargetStartCache", &AnimationStartsCache::HasTargetStartCache);
}
