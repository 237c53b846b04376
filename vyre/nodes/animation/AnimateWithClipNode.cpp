/*
 * Plays either a curve animation or an engine clip by moving a sample time from 0 to the
 * animation's length. The two branches differ in what they apply at that time, and both return a
 * tween. Timing is read first, so refused timing stops the node even when the animation's own
 * length is used.
 */
#include "vyre/nodes/animation/AnimateWithClipNode.h"

#include "vyre/nodes/animation/AnimationSampler.h"
#include "vyre/nodes/animation/VyreAnimation.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace Vyre {

VyreTween* AnimateWithClipNode::AnimateOnTarget(platform::Transform* target, NodeFlowData& flowData) {
    AnimateWithClipNodeModel& model = Model();
    AnimationTiming timing;
    if (!ReadTiming(flowData, timing)) return nullptr;
    platform::Ref<platform::Transform> handle(target);
    const bool reverse = model.isReverse;

    if (model.useVyreAnimation) {
        const VyreAnimation* source = model.source;
        if (source == nullptr) {
            SetError("Animation source cannot be null");
            return nullptr;
        }
        const float length = source->Duration();
        // The cache is taken before the first step changes the target; the callback holds it by
        // shared pointer, so copying the callback does not copy the cache.
        auto starts = std::make_shared<const AnimationStartsCache>(
            AnimationSampler::CacheStarts(*target, *source, reverse, length));
        const float time = model.useAnimationTime ? length : timing.time;
        // The tween's value is the sample time itself, already eased. Reversed, it is mirrored:
        // with a length of 2, s = 0.5 samples at 1.5.
        return VyreTween::To(target, 0.0f, length, time)
            ->SetDelay(timing.delay)
            ->SetEase(timing.easeType)
            ->OnUpdate([handle, starts, source, length, reverse, relative = model.isRelative](float s) {
                platform::Transform* live = handle.Get();
                if (live == nullptr) return;
                AnimationSampler::ApplyFromCurves(*live, *starts, *source, reverse ? length - s : s,
                                                  relative);
            });
    }

    const platform::AnimationClip* clip = model.clip;
    if (clip == nullptr) {
        SetError("Animation clip cannot be null");
        return nullptr;
    }
    const float length = clip->length;
    const float time = model.useAnimationTime ? length : timing.time;
    return VyreTween::To(target, 0.0f, length, time)
        ->SetDelay(timing.delay)
        ->SetEase(timing.easeType)
        ->OnUpdate([handle, clip, length, reverse](float s) {
            platform::Transform* live = handle.Get();
            if (live == nullptr) return;
            clip->SampleAnimation(live->GetGameObject(), reverse ? length - s : s);
        });
}

} // namespace Vyre
