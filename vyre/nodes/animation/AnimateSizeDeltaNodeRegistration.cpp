/*
 * Enters the size delta animation into RTTR's type table during static initialisation, before main
 * runs. The model comes first with its five settings, followed by the three template bases and the
 * node. Of the bases, only AnimationNodeBase lists methods, which makes executing, animating and
 * ending callable by name on the node too. Both concrete classes are finally passed to
 * platform::RegisterShared.
 */
#include "vyre/nodes/animation/AnimateSizeDeltaNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// RTTR allows one such block in a .cpp file, so further types for this file belong inside it.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateSizeDeltaNodeModel>("AnimateSizeDeltaNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("useFrom", &AnimateSizeDeltaNodeModel::useFrom)
        .property("fromSizeDelta", &AnimateSizeDeltaNodeModel::fromSizeDelta)
        .property("isFromRelative", &AnimateSizeDeltaNodeModel::isFromRelative)
        .property("toSizeDelta", &AnimateSizeDeltaNodeModel::toSizeDelta)
        .property("isToRelative", &AnimateSizeDeltaNodeModel::isToRelative);
    registration::class_<NodeBaseOf<AnimateSizeDeltaNodeModel>>("NodeBase<AnimateSizeDeltaNodeModel>");
    registration::class_<RetargetNodeBase<AnimateSizeDeltaNodeModel>>(
        "RetargetNodeBase<AnimateSizeDeltaNodeModel>");
    registration::class_<AnimationNodeBase<AnimateSizeDeltaNodeModel>>(
        "AnimationNodeBase<AnimateSizeDeltaNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateSizeDeltaNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateSizeDeltaNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateSizeDeltaNodeModel>::ExecuteEnd);
    registration::class_<AnimateSizeDeltaNode>("AnimateSizeDeltaNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AnimateSizeDeltaNodeModel>();
    platform::RegisterShared<AnimateSizeDeltaNode>();
}
