/*
 * Describes the children-retargeting node, its model and its two template bases to RTTR, then
 * registers the model and the node as shared classes with the platform. Nothing calls the block by
 * name: it runs during static initialisation.
 */
#include "vyre/nodes/retarget/RetargetToChildrenNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The output labels follow the indices that ExecuteOnTarget passes to OnExecuteOutput: 0 is
// "OnChild" and 1 is "OnFinished". Reordering them would mislabel the outputs.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<RetargetToChildrenNodeModel>("RetargetToChildrenNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("onChildDelay", &RetargetToChildrenNodeModel::onChildDelay)
        .property("onFinishDelay", &RetargetToChildrenNodeModel::onFinishDelay)
        .property("inReverse", &RetargetToChildrenNodeModel::inReverse);
    rttr::registration::class_<NodeBaseOf<RetargetToChildrenNodeModel>>(
        "NodeBase<RetargetToChildrenNodeModel>");
    rttr::registration::class_<RetargetNodeBase<RetargetToChildrenNodeModel>>(
        "RetargetNodeBase<RetargetToChildrenNodeModel>");
    rttr::registration::class_<RetargetToChildrenNode>("RetargetToChildrenNode")(
        NodeMetadata::Category(NodeCategoryType::MODIFIER), NodeMetadata::Inputs(1), NodeMetadata::Outputs(2),
        NodeMetadata::OutputLabels({"OnChild", "OnFinished"}))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<RetargetToChildrenNodeModel>();
    platform::RegisterShared<RetargetToChildrenNode>();
}
