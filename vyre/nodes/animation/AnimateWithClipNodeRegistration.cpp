/*
 * Registers the clip animation with RTTR, from the model over the template bases to the node. The
 * model header only forward-declares the classes behind source and clip, so their full headers are
 * included here, where the two pointers become properties. Those properties hold plain pointers,
 * and the model does not own what they point to.
 */
#include "vyre/nodes/animation/AnimateWithClipNode.h"
#include "vyre/nodes/animation/VyreAnimation.h"

#include "platform/anim/AnimationClip.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// useVyreAnimation decides which of source and clip is played, so a caller that sets the model by
// name must set the matching one; the other is ignored.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateWithClipNodeModel>("AnimateWithClipNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("useAnimationTime", &AnimateWithClipNodeModel::useAnimationTime)
        .property("isReverse", &AnimateWithClipNodeModel::isReverse)
        .property("isRelative", &AnimateWithClipNodeModel::isRelative)
        .property("useVyreAnimation", &AnimateWithClipNodeModel::useVyreAnimation)
        .property("source", &AnimateWithClipNodeModel::source)
        .property("clip", &AnimateWithClipNodeModel::clip);
    registration::class_<NodeBaseOf<AnimateWithClipNodeModel>>("NodeBase<AnimateWithClipNodeModel>");
    registration::class_<RetargetNodeBase<AnimateWithClipNodeModel>>(
        "RetargetNodeBase<AnimateWithClipNodeModel>");
    registration::class_<AnimationNodeBase<AnimateWithClipNodeModel>>(
        "AnimationNodeBase<AnimateWithClipNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateWithClipNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateWithClipNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateWithClipNodeModel>::ExecuteEnd);
    registration::class_<AnimateWithClipNode>("AnimateWithClipNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AnimateWithClipNodeModel>();
    platform::RegisterShared<AnimateWithClipNode>();
}
