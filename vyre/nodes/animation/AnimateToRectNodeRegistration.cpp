/*
 * Makes the rectangle-to-rectangle animation available to RTTR by name. The model exposes the goal
 * as a string id and three switches for position, rotation and scale, so the goal is stored as a
 * key and not as an object. Besides the constructor, the node's entry registers ResolveTowards,
 * which lets a caller ask for the goal without running the animation.
 */
#include "vyre/nodes/animation/AnimateToRectNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The order runs from the model to the bases to the node, and the names are global strings, so
// each has to be unique.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateToRectNodeModel>("AnimateToRectNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("toTarget", &AnimateToRectNodeModel::toTarget)
        .property("useToPosition", &AnimateToRectNodeModel::useToPosition)
        .property("useToRotation", &AnimateToRectNodeModel::useToRotation)
        .property("useToScale", &AnimateToRectNodeModel::useToScale);
    registration::class_<NodeBaseOf<AnimateToRectNodeModel>>("NodeBase<AnimateToRectNodeModel>");
    registration::class_<RetargetNodeBase<AnimateToRectNodeModel>>(
        "RetargetNodeBase<AnimateToRectNodeModel>");
    registration::class_<AnimationNodeBase<AnimateToRectNodeModel>>(
        "AnimationNodeBase<AnimateToRectNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateToRectNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateToRectNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateToRectNodeModel>::ExecuteEnd);
    registration::class_<AnimateToRectNode>("AnimateToRectNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .method("ResolveTowards", &AnimateToRectNode::ResolveTowards);
    platform::RegisterShared<AnimateToRectNodeModel>();
    platform::RegisterShared<AnimateToRectNode>();
}
