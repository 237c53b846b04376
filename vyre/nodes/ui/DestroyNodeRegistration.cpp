/*
 * Describes the destroy node, its model and its template bases to RTTR during static
 * initialisation, and registers the model and node as shared classes.
 */
#include "vyre/nodes/ui/DestroyNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// Only `immediate` is listed for the model here. A further model field stays invisible to
// reflection until it gets its own property line.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<DestroyNodeModel>("DestroyNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("immediate", &DestroyNodeModel::immediate);
    rttr::registration::class_<NodeBaseOf<DestroyNodeModel>>("NodeBase<DestroyNodeModel>");
    rttr::registration::class_<RetargetNodeBase<DestroyNodeModel>>("RetargetNodeBase<DestroyNodeModel>");
    rttr::registration::class_<DestroyNode>("DestroyNode")(NodeMetadata::Category(NodeCategoryType::CREATION),
                                                           NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<DestroyNodeModel>();
    platform::RegisterShared<DestroyNode>();
}
