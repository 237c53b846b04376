/*
 * Publishes the scale animation to RTTR so that its model and node can be built and read by name.
 * The five scale settings are properties of the model, and the node's entry adds the animation
 * category with one input and one output. Both constructors use the shared pointer policy, so an
 * instance created through reflection arrives as a std::shared_ptr.
 */
#include "vyre/nodes/animation/AnimateScaleNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The template bases get explicit names, which are the strings to search for instead of the C++
// spelling NodeBaseOf.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateScaleNodeModel>("AnimateScaleNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("useFrom", &AnimateScaleNodeModel::useFrom)
        .property("fromScale", &AnimateScaleNodeModel::fromScale)
        .property("isFromRelative", &AnimateScaleNodeModel::isFromRelative)
        .property("toScale", &AnimateScaleNodeModel::toScale)
        .property("isToRelative", &AnimateScaleNodeModel::isToRelative);
    registration::class_<NodeBaseOf<AnimateScaleNodeModel>>("NodeBase<AnimateScaleNodeModel>");
    registration::class_<RetargetNodeBase<AnimateScaleNodeModel>>("RetargetNodeBase<AnimateScaleNodeModel>");
    registration::class_<AnimationNodeBase<AnimateScaleNodeModel>>("AnimationNodeBase<AnimateScaleNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateScaleNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateScaleNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateScaleNodeModel>::ExecuteEnd);
    registration::class_<AnimateScaleNode>("AnimateScaleNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AnimateScaleNodeModel>();
    platform::RegisterShared<AnimateScaleNode>();
}
