/*
 * Registers the mouse click node and its model with reflection, both created as shared pointers.
 */
#include "vyre/nodes/input/OnMouseClickNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The model has no properties but is registered all the same, so that it can be created by name
// like the other models.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<OnMouseClickNodeModel>("OnMouseClickNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    rttr::registration::class_<NodeBaseOf<OnMouseClickNodeModel>>("NodeBase<OnMouseClickNodeModel>");
    rttr::registration::class_<OnMouseClickNode>("OnMouseClickNode")(
        NodeMetadata::Category(NodeCategoryType::EVENT), NodeMetadata::Inputs(0), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<OnMouseClickNodeModel>();
    platform::RegisterShared<OnMouseClickNode>();
}
