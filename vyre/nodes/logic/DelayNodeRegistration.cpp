/*
 * Registers the delay model and node with RTTR during static initialisation.
 */
#include "vyre/nodes/logic/DelayNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The property is the whole FloatParameter, not a bare float, so reflection sees the parameter
// type itself. One input and one output are declared; the node fires output 0 on both its
// immediate and its timed path.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<DelayNodeModel>("DelayNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("time", &DelayNodeModel::time);
    rttr::registration::class_<NodeBaseOf<DelayNodeModel>>("NodeBase<DelayNodeModel>");
    rttr::registration::class_<DelayNode>("DelayNode")(NodeMetadata::Category(NodeCategoryType::LOGIC),
                                                       NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<DelayNodeModel>();
    platform::RegisterShared<DelayNode>();
}
