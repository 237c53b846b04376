/*
 * Registers the entry node and its model with reflection, both created as shared pointers.
 */
#include "vyre/nodes/graph/InputNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The node has zero inputs because it is started by a direct call, as SubGraphNode does with
// Execute, and not by a link.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<InputNodeModel>("InputNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("inputName", &InputNodeModel::inputName);
    rttr::registration::class_<NodeBaseOf<InputNodeModel>>("NodeBase<InputNodeModel>");
    rttr::registration::class_<InputNode>("InputNode")(NodeMetadata::Category(NodeCategoryType::GRAPH),
                                                       NodeMetadata::Inputs(0), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<InputNodeModel>();
    platform::RegisterShared<InputNode>();
}
