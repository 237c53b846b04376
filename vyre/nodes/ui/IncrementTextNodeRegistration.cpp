/*
 * Describes the increment node, its model and its template bases to RTTR during static
 * initialisation, and registers the model and node as shared classes.
 */
#include "vyre/nodes/ui/IncrementTextNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// RTTR finds properties by these exact strings, so `useDotFormating` has to keep its spelling here
// for lookups by that name to succeed, even if the C++ field is renamed.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<IncrementTextNodeModel>("IncrementTextNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("useDotFormating", &IncrementTextNodeModel::useDotFormating)
        .property("increment", &IncrementTextNodeModel::increment);
    rttr::registration::class_<NodeBaseOf<IncrementTextNodeModel>>("NodeBase<IncrementTextNodeModel>");
    rttr::registration::class_<RetargetNodeBase<IncrementTextNodeModel>>(
        "RetargetNodeBase<IncrementTextNodeModel>");
    rttr::registration::class_<IncrementTextNode>("IncrementTextNode")(
        NodeMetadata::Category(NodeCategoryType::MODIFIER), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<IncrementTextNodeModel>();
    platform::RegisterShared<IncrementTextNode>();
}
