/*
 * Registers the extracted clip and its cache with RTTR, both created by value. The curves appear
 * twice: as a property that can be set, through the field, and as a read-only one, through the
 * getter.
 */
#include "vyre/nodes/animation/ExtractedClipCache.h"

#include "platform/anim/AnimationClip.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<ExtractedClip>("ExtractedClip")
        .constructor<>()(policy::ctor::as_object)
        .property("length", &ExtractedClip::length)
        .property("_animationCurves", &ExtractedClip::_animationCurves)
        .property_readonly("AnimationCurves", &ExtractedClip::AnimationCurves);
    registration::class_<ExtractedClipCache>("ExtractedClipCache")
        .constructor<>()(policy::ctor::as_object)
        .property("_clips", &ExtractedClipCache::_clips)
        .method("GetExtractedClip", &ExtractedClipCache::GetExtractedClip)
        .method("CurveName", &ExtractedClipCache::CurveName);
}
