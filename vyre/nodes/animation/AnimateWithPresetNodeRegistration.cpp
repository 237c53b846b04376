/*
 * Makes the preset node and its model known to RTTR during static initialisation, so that both can
 * be created and reached by name. The template bases in between are registered as well, because
 * each instantiation is a type of its own and needs its own name. Model and node are created as
 * std::shared_ptr, and both are passed to platform::RegisterShared after their RTTR registration.
 */
#include "vyre/nodes/animation/AnimateWithPresetNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<AnimateWithPresetNodeModel>("AnimateWithPresetNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("preset", &AnimateWithPresetNodeModel::preset);
    registration::class_<NodeBaseOf<AnimateWithPresetNodeModel>>("NodeBase<AnimateWithPresetNodeModel>");
    registration::class_<RetargetNodeBase<AnimateWithPresetNodeModel>>(
        "RetargetNodeBase<AnimateWithPresetNodeModel>");
    registration::class_<AnimationNodeBase<AnimateWithPresetNodeModel>>(
        "AnimationNodeBase<AnimateWithPresetNodeModel>")
        .method("ExecuteOnTarget", &AnimationNodeBase<AnimateWithPresetNodeModel>::ExecuteOnTarget)
        .method("AnimateOnTarget", &AnimationNodeBase<AnimateWithPresetNodeModel>::AnimateOnTarget)
        .method("ExecuteEnd", &AnimationNodeBase<AnimateWithPresetNodeModel>::ExecuteEnd);
    registration::class_<AnimateWithPresetNode>("AnimateWithPresetNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AnimateWithPresetNodeModel>();
    platform::RegisterShared<AnimateWithPresetNode>();
}
