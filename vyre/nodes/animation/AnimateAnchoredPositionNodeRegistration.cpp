/*
 * Registers the anchored position node, its model and the two template bases that the node is
 * built on, so that they can be found by name at run time. The node and the model are constructed
 * as shared pointers, which is how a graph holds its nodes; the template bases are registered
 * without a constructor.
 */
#include "vyre/nodes/animation/AnimateAnchoredPositionNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The serializer works with the property names given here, so renaming one means that graphs saved
// under the old name no longer match it, even if the C++ field is unchanged.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateAnchoredPositionNodeModel>("AnimateAnchoredPositionNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("useFrom", &AnimateAnchoredPositionNodeModel::useFrom)
        .property("fromPosition", &AnimateAnchoredPositionNodeModel::fromPosition)
        .property("isFromRelative", &AnimateAnchoredPositionNodeModel::isFromRelative)
        .property("toPosition", &AnimateAnchoredPositionNodeModel::toPosition)
        .property("isToRelative", &AnimateAnchoredPositionNodeModel::isToRelative);
    registration::class_<NodeBaseOf<AnimateAnchoredPositionNodeModel>>(
        "NodeBase<AnimateAnchoredPositionNodeModel>");
    registration::class_<AnimationNodeBase<AnimateAnchoredPositionNodeModel>>(
        "AnimationNodeBase<AnimateAnchoredPositionNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateAnchoredPositionNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateAnchoredPositionNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateAnchoredPositionNodeModel>::ExecuteEnd);
    registration::class_<AnimateAnchoredPositionNode>("AnimateAnchoredPositionNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AnimateAnchoredPositionNodeModel>();
    platform::RegisterShared<AnimateAnchoredPositionNode>();
}
