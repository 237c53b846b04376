/*
 * Registers the loop model, its six settings and the node with RTTR during static initialisation.
 */
#include "vyre/nodes/logic/ForLoopNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// Property names repeat the member spelling exactly, including the capital in "OnIterationDelay"
// and "OnFinishedDelay", and name lookups in RTTR are case-sensitive. The labels follow the output
// indices: "OnIteration" is 0, fired once per index, and "OnFinished" is 1, fired once at the end
// or straight away for an empty range.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<ForLoopNodeModel>("ForLoopNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("OnIterationDelay", &ForLoopNodeModel::OnIterationDelay)
        .property("OnFinishedDelay", &ForLoopNodeModel::OnFinishedDelay)
        .property("firstIndex", &ForLoopNodeModel::firstIndex)
        .property("lastIndex", &ForLoopNodeModel::lastIndex)
        .property("addIndexAttribute", &ForLoopNodeModel::addIndexAttribute)
        .property("indexAttribute", &ForLoopNodeModel::indexAttribute);
    rttr::registration::class_<NodeBaseOf<ForLoopNodeModel>>("NodeBase<ForLoopNodeModel>");
    rttr::registration::class_<ForLoopNode>("ForLoopNode")(
        NodeMetadata::Category(NodeCategoryType::LOGIC), NodeMetadata::Inputs(1), NodeMetadata::Outputs(2),
        NodeMetadata::OutputLabels({"OnIteration", "OnFinished"}))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<ForLoopNodeModel>();
    platform::RegisterShared<ForLoopNode>();
}
