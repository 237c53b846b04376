/*
 * Registers the basic retarget node and its model with RTTR during static initialisation.
 */
#include "vyre/nodes/retarget/RetargetNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The model lists no properties because it inherits them from RetargetNodeModelBase through
// RTTR_ENABLE. Both template bases, NodeBaseOf and RetargetNodeBase, are named here for this model
// type; each new model type needs its own pair.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<RetargetNodeModel>("RetargetNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    rttr::registration::class_<NodeBaseOf<RetargetNodeModel>>("NodeBase<RetargetNodeModel>");
    rttr::registration::class_<RetargetNodeBase<RetargetNodeModel>>("RetargetNodeBase<RetargetNodeModel>");
    rttr::registration::class_<RetargetNode>("RetargetNode")(
        NodeMetadata::Category(NodeCategoryType::MODIFIER), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<RetargetNodeModel>();
    platform::RegisterShared<RetargetNode>();
}
