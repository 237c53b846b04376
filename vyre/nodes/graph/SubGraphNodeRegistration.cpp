/*
 * Registers the sub-graph node and its model with reflection. The choice of source is stored on
 * the model and the bound graph on the node.
 */
#include "vyre/model/VyreGraph.h"
#include "vyre/nodes/graph/SubGraphNode.h"

#include "platform/serialize/GraphTypes.h"
#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// No port counts are declared, since InputCount and OutputCount take them from the instance. The
// bound references go through accessors because the property is a vector of BoundReference while
// the member is a GraphReferences; the setter converts each entry with ToExternal.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<SubGraphNodeModel>("SubGraphNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("useAsset", &SubGraphNodeModel::useAsset)
        .property("graphAsset", &SubGraphNodeModel::graphAsset);
    rttr::registration::class_<NodeBaseOf<SubGraphNodeModel>>("NodeBase<SubGraphNodeModel>");
    rttr::registration::class_<SubGraphNode>("SubGraphNode")(NodeMetadata::Category(NodeCategoryType::GRAPH),
                                                             NodeMetadata::Experimental())
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("_selfReferenceIndex", &SubGraphNode::_selfReferenceIndex)
        .property("_boundSubGraphData", &SubGraphNode::_boundSubGraphData)
        .property("_boundSubGraphReferences", &SubGraphNode::GetBoundSubGraphReferences,
                  &SubGraphNode::SetBoundSubGraphReferences);
    platform::RegisterShared<SubGraphNodeModel>();
    platform::RegisterShared<SubGraphNode>();
}
