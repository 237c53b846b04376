/*
 * Makes the colour animation's model and node known to RTTR, so that both can be created and
 * inspected by name at run time. The block runs during static initialisation, before main, and
 * goes from the model through its template bases to the node. The colour settings belong to the
 * model; the node's own entry holds its metadata and constructor.
 */
#include "vyre/nodes/animation/AnimateColorNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// Lookups use the quoted names, so a changed string breaks its callers while a renamed C++ member
// does not.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateColorNodeModel>("AnimateColorNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("targetType", &AnimateColorNodeModel::targetType)
        .property("toAlpha", &AnimateColorNodeModel::toAlpha)
        .property("isToRelative", &AnimateColorNodeModel::isToRelative)
        .property("toColor", &AnimateColorNodeModel::toColor);
    registration::class_<NodeBaseOf<AnimateColorNodeModel>>("NodeBase<AnimateColorNodeModel>");
    registration::class_<RetargetNodeBase<AnimateColorNodeModel>>("RetargetNodeBase<AnimateColorNodeModel>");
    registration::class_<AnimationNodeBase<AnimateColorNodeModel>>("AnimationNodeBase<AnimateColorNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateColorNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateColorNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateColorNodeModel>::ExecuteEnd);
    registration::class_<AnimateColorNode>("AnimateColorNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AnimateColorNodeModel>();
    platform::RegisterShared<AnimateColorNode>();
}
