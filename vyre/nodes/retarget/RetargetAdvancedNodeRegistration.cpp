/*
 * Registers the searching retarget model, its five settings and the node with RTTR during static
 * initialisation.
 */
#include "vyre/nodes/retarget/RetargetAdvancedNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The node is filed under MODIFIER although its source sits with the retarget nodes. It declares a
// single output, index 0, which fires once per match; no label marks completion because the node
// ends without firing. "delay" is exposed as a FloatParameter, so it can carry more than a bare
// number.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<RetargetAdvancedNodeModel>("RetargetAdvancedNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("isChild", &RetargetAdvancedNodeModel::isChild)
        .property("findAll", &RetargetAdvancedNodeModel::findAll)
        .property("target", &RetargetAdvancedNodeModel::target)
        .property("delay", &RetargetAdvancedNodeModel::delay)
        .property("inReverse", &RetargetAdvancedNodeModel::inReverse);
    rttr::registration::class_<NodeBaseOf<RetargetAdvancedNodeModel>>("NodeBase<RetargetAdvancedNodeModel>");
    rttr::registration::class_<RetargetAdvancedNode>("RetargetAdvancedNode")(
        NodeMetadata::Category(NodeCategoryType::MODIFIER), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<RetargetAdvancedNodeModel>();
    platform::RegisterShared<RetargetAdvancedNode>();
}
