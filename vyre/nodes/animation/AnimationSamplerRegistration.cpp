/*
 * Exposes the two static sampling steps to RTTR; no constructor is registered, as neither step
 * needs an instance.
 */
#include "vyre/nodes/animation/AnimationSampler.h"
#include "vyre/nodes/animation/VyreAnimation.h"

#include "platform/core/Transform.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimationSampler>("AnimationSampler")
        .method("CacheStarts", &AnimationSampler::CacheStarts)
        .method("ApplyFromCurves", &AnimationSampler::ApplyFromCurves);
}
