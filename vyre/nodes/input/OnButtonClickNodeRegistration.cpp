/*
 * Registers the button click node and its model with reflection. The model's seven fields are
 * properties, so the way buttons are looked up and the flow's target can be set through
 * reflection.
 */
#include "vyre/model/SceneReferenceField.h"
#include "vyre/nodes/input/OnButtonClickNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// buttonReference holds an id in the controller's reference table, and its tag sets it apart from
// button, which is a plain name. The node has no inputs because clicks start it.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<OnButtonClickNodeModel>("OnButtonClickNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("useReference", &OnButtonClickNodeModel::useReference)
        .property("isChild", &OnButtonClickNodeModel::isChild)
        .property("useFind", &OnButtonClickNodeModel::useFind)
        .property("findAll", &OnButtonClickNodeModel::findAll)
        .property("button", &OnButtonClickNodeModel::button)
        .property("buttonReference", &OnButtonClickNodeModel::buttonReference)(SceneReferenceField::Tag())
        .property("retargetToButton", &OnButtonClickNodeModel::retargetToButton);
    rttr::registration::class_<NodeBaseOf<OnButtonClickNodeModel>>("NodeBase<OnButtonClickNodeModel>");
    rttr::registration::class_<OnButtonClickNode>("OnButtonClickNode")(
        NodeMetadata::Category(NodeCategoryType::EVENT), NodeMetadata::Inputs(0), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<OnButtonClickNodeModel>();
    platform::RegisterShared<OnButtonClickNode>();
}
