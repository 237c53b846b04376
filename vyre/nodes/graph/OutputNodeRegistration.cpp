/*
 * Registers the exit node and its model with reflection, both created as shared pointers.
 */
#include "vyre/nodes/graph/OutputNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The node has zero outputs because the flow leaves through VyreGraph::OutputExecuted and not
// through a port of its own.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<OutputNodeModel>("OutputNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("outputName", &OutputNodeModel::outputName);
    rttr::registration::class_<NodeBaseOf<OutputNodeModel>>("NodeBase<OutputNodeModel>");
    rttr::registration::class_<OutputNode>("OutputNode")(NodeMetadata::Category(NodeCategoryType::GRAPH),
                                                         NodeMetadata::Inputs(1), NodeMetadata::Outputs(0))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<OutputNodeModel>();
    platform::RegisterShared<OutputNode>();
}
