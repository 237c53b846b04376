/*
 * Registers the send node and its model with reflection, the model's three parameters as
 * properties. It has one input and one output, since the flow passes through it.
 */
#include "vyre/nodes/event/SendCustomEventNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The quoted names are what reflection finds classes and fields by; a C++ member can be renamed
// without changing them.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<SendCustomEventNodeModel>("SendCustomEventNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("eventName", &SendCustomEventNodeModel::eventName)
        .property("global", &SendCustomEventNodeModel::global)
        .property("sendData", &SendCustomEventNodeModel::sendData);
    rttr::registration::class_<NodeBaseOf<SendCustomEventNodeModel>>("NodeBase<SendCustomEventNodeModel>");
    rttr::registration::class_<SendCustomEventNode>("SendCustomEventNode")(
        NodeMetadata::Category(NodeCategoryType::EVENT), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<SendCustomEventNodeModel>();
    platform::RegisterShared<SendCustomEventNode>();
}
