/*
 * Registers the rotation animation with RTTR under plain names without the namespace, first the
 * model with its five settings, then the template bases, then the node. The execution methods are
 * registered on the AnimationNodeBase instance, and the node reaches them by inheritance.
 * AnimateOnTarget is virtual, so a call through that base entry still runs the rotation node's
 * override.
 */
#include "vyre/nodes/animation/AnimateRotationNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// A setting added to the model needs its own property line here, or reflection does not see it.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateRotationNodeModel>("AnimateRotationNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("useFrom", &AnimateRotationNodeModel::useFrom)
        .property("fromRotation", &AnimateRotationNodeModel::fromRotation)
        .property("isFromRelative", &AnimateRotationNodeModel::isFromRelative)
        .property("toRotation", &AnimateRotationNodeModel::toRotation)
        .property("isToRelative", &AnimateRotationNodeModel::isToRelative);
    registration::class_<NodeBaseOf<AnimateRotationNodeModel>>("NodeBase<AnimateRotationNodeModel>");
    registration::class_<RetargetNodeBase<AnimateRotationNodeModel>>(
        "RetargetNodeBase<AnimateRotationNodeModel>");
    registration::class_<AnimationNodeBase<AnimateRotationNodeModel>>(
        "AnimationNodeBase<AnimateRotationNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateRotationNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateRotationNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateRotationNodeModel>::ExecuteEnd);
    registration::class_<AnimateRotationNode>("AnimateRotationNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AnimateRotationNodeModel>();
    platform::RegisterShared<AnimateRotationNode>();
}
