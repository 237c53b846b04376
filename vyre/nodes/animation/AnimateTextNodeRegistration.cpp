/*
 * Registers the text animation with RTTR: a model with a single setting, its template bases and
 * the node. The node is marked experimental in its metadata, beside its category and its one input
 * and output.
 */
#include "vyre/nodes/animation/AnimateTextNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The two scaler methods are static, so reflection can call them without a node instance, and a
// scaler set that way applies to every text node.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateTextNodeModel>("AnimateTextNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("characterDelay", &AnimateTextNodeModel::characterDelay);
    registration::class_<NodeBaseOf<AnimateTextNodeModel>>("NodeBase<AnimateTextNodeModel>");
    registration::class_<RetargetNodeBase<AnimateTextNodeModel>>("RetargetNodeBase<AnimateTextNodeModel>");
    registration::class_<AnimationNodeBase<AnimateTextNodeModel>>("AnimationNodeBase<AnimateTextNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateTextNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateTextNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateTextNodeModel>::ExecuteEnd);
    registration::class_<AnimateTextNode>("AnimateTextNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1), NodeMetadata::Experimental())
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .method("SetCharacterScaler", &AnimateTextNode::SetCharacterScaler)
        .method("CharacterScaler", &AnimateTextNode::CharacterScaler);
    platform::RegisterShared<AnimateTextNodeModel>();
    platform::RegisterShared<AnimateTextNode>();
}
