/*
 * Describes the set-active node, its model and its template bases to RTTR during static
 * initialisation, and registers the model and node as shared classes.
 */
#include "vyre/nodes/ui/SetActiveNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The shared_ptr constructor policy makes instances created through RTTR arrive as
// std::shared_ptr, so code that creates them by name must expect that type.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<SetActiveNodeModel>("SetActiveNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("active", &SetActiveNodeModel::active);
    rttr::registration::class_<NodeBaseOf<SetActiveNodeModel>>("NodeBase<SetActiveNodeModel>");
    rttr::registration::class_<RetargetNodeBase<SetActiveNodeModel>>("RetargetNodeBase<SetActiveNodeModel>");
    rttr::registration::class_<SetActiveNode>("SetActiveNode")(
        NodeMetadata::Category(NodeCategoryType::MODIFIER), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<SetActiveNodeModel>();
    platform::RegisterShared<SetActiveNode>();
}
