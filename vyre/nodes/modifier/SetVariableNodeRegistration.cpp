/*
 * Registers the variable-writing model, its five settings and the node with RTTR during static
 * initialisation.
 */
#include "vyre/nodes/modifier/SetVariableNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// "variableType" is exposed as its short name through the accessor pair, so setting "Vector2" by
// reflection stores the matching rttr::type. The two flags bind directly and are false by default:
// a model that sets neither writes to the graph's own variables and refuses to create missing
// ones.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<SetVariableNodeModel>("SetVariableNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("variableName", &SetVariableNodeModel::variableName)
        .property("variableType", &SetVariableNodeModel::GetVariableTypeName,
                  &SetVariableNodeModel::SetVariableTypeName)
        .property("expression", &SetVariableNodeModel::expression)
        .property("enableCreate", &SetVariableNodeModel::enableCreate)
        .property("isGlobal", &SetVariableNodeModel::isGlobal);
    rttr::registration::class_<NodeBaseOf<SetVariableNodeModel>>("NodeBase<SetVariableNodeModel>");
    rttr::registration::class_<SetVariableNode>("SetVariableNode")(
        NodeMetadata::Category(NodeCategoryType::MODIFIER), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<SetVariableNodeModel>();
    platform::RegisterShared<SetVariableNode>();
}
