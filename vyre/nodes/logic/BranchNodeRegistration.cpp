/*
 * Registers the branch model and node with RTTR during static initialisation, so both can be
 * created and inspected by name.
 */
#include "vyre/nodes/logic/BranchNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The label order must follow the indices the node fires: "True" is output 0 and "False" is output
// 1. The names given here are what lookups by name match, so they have to stay stable even if a
// C++ class is renamed.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<BranchNodeModel>("BranchNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("expression", &BranchNodeModel::expression);
    rttr::registration::class_<NodeBaseOf<BranchNodeModel>>("NodeBase<BranchNodeModel>");
    rttr::registration::class_<BranchNode>("BranchNode")(NodeMetadata::Category(NodeCategoryType::LOGIC),
                                                         NodeMetadata::Inputs(1), NodeMetadata::Outputs(2),
                                                         NodeMetadata::OutputLabels({"True", "False"}))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<BranchNodeModel>();
    platform::RegisterShared<BranchNode>();
}
