/*
 * Registers the stop node, its model and the template bases it derives from with RTTR during
 * static initialisation. The metadata declares one input and one output, in line with the node
 * firing only output 0. As with the preset node, model and node are created as std::shared_ptr and
 * then passed to platform::RegisterShared.
 */
#include "vyre/nodes/animation/StopAnimationsNode.h"

#include "platform/core/Transform.h"
#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using namespace Vyre;
    registration::class_<StopAnimationsNodeModel>("StopAnimationsNodeModel")
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .property("allAnimations", &StopAnimationsNodeModel::allAnimations);
    registration::class_<NodeBaseOf<StopAnimationsNodeModel>>("NodeBase<StopAnimationsNodeModel>");
    registration::class_<RetargetNodeBase<StopAnimationsNodeModel>>(
        "RetargetNodeBase<StopAnimationsNodeModel>");
    registration::class_<StopAnimationsNode>("StopAnimationsNode")(
        NodeMetadata::Category(NodeCategoryType::ANIMATION), NodeMetadata::Inputs(1),
        NodeMetadata::Outputs(1))
        .constructor<>()(policy::ctor::as_std_shared_ptr)
        .method("ExecuteOnTarget", &StopAnimationsNode::ExecuteOnTarget);
    platform::RegisterShared<StopAnimationsNodeModel>();
    platform::RegisterShared<StopAnimationsNode>();
}
