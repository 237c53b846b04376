/*
 * Registers the event node and its model with reflection, so that both can be created by name as
 * shared pointers.
 */
#include "vyre/nodes/event/OnCustomEventNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// Runs during static initialisation, before main. The node declares no inputs because a dispatched
// event starts it, not a link from another node.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<OnCustomEventNodeModel>("OnCustomEventNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("eventName", &OnCustomEventNodeModel::eventName);
    rttr::registration::class_<NodeBaseOf<OnCustomEventNodeModel>>("NodeBase<OnCustomEventNodeModel>");
    rttr::registration::class_<OnCustomEventNode>("OnCustomEventNode")(
        NodeMetadata::Category(NodeCategoryType::EVENT), NodeMetadata::Inputs(0), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<OnCustomEventNodeModel>();
    platform::RegisterShared<OnCustomEventNode>();
}
