/*
 * Describes the set-text node, its model and its template bases to RTTR during static
 * initialisation, and registers the model and node as shared classes.
 */
#include "vyre/nodes/ui/SetTextNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The declared single output matches index 0, the one index ExecuteOnTarget sends on; a further
// output would need this number raised as well.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<SetTextNodeModel>("SetTextNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("text", &SetTextNodeModel::text);
    rttr::registration::class_<NodeBaseOf<SetTextNodeModel>>("NodeBase<SetTextNodeModel>");
    rttr::registration::class_<RetargetNodeBase<SetTextNodeModel>>("RetargetNodeBase<SetTextNodeModel>");
    rttr::registration::class_<SetTextNode>("SetTextNode")(NodeMetadata::Category(NodeCategoryType::MODIFIER),
                                                           NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<SetTextNodeModel>();
    platform::RegisterShared<SetTextNode>();
}
