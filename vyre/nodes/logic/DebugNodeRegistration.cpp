/*
 * Registers the debug model, its three settings and the node with RTTR during static
 * initialisation.
 */
#include "vyre/nodes/logic/DebugNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// Constructors use the shared pointer policy, so an object created through reflection arrives in a
// std::shared_ptr. The NodeBaseOf instantiation gets a name but no constructor, since it serves
// only as the node's base. The single output is index 0, the one OnExecuteStart fires.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<DebugNodeModel>("DebugNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("debugFlowData", &DebugNodeModel::debugFlowData)
        .property("text", &DebugNodeModel::text)
        .property("variable", &DebugNodeModel::variable);
    rttr::registration::class_<NodeBaseOf<DebugNodeModel>>("NodeBase<DebugNodeModel>");
    rttr::registration::class_<DebugNode>("DebugNode")(NodeMetadata::Category(NodeCategoryType::LOGIC),
                                                       NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<DebugNodeModel>();
    platform::RegisterShared<DebugNode>();
}
