/*
 * Registers the attribute-writing model and node with RTTR during static initialisation.
 */
#include "vyre/nodes/modifier/AddAttributeNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// "attributeType" goes through the getter and setter pair rather than the member, so reflection
// reads and writes it as text such as "float" while the model keeps an rttr::type. The other two
// properties bind directly to their strings. The node sits in the MODIFIER category.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<AddAttributeNodeModel>("AddAttributeNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("attributeName", &AddAttributeNodeModel::attributeName)
        .property("attributeType", &AddAttributeNodeModel::GetAttributeTypeName,
                  &AddAttributeNodeModel::SetAttributeTypeName)
        .property("expression", &AddAttributeNodeModel::expression);
    rttr::registration::class_<NodeBaseOf<AddAttributeNodeModel>>("NodeBase<AddAttributeNodeModel>");
    rttr::registration::class_<AddAttributeNode>("AddAttributeNode")(
        NodeMetadata::Category(NodeCategoryType::MODIFIER), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<AddAttributeNodeModel>();
    platform::RegisterShared<AddAttributeNode>();
}
