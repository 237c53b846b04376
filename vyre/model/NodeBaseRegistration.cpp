/*
 * Describes nodes, connections and node categories to RTTR, so that code holding only a type or a
 * name can reach their members. The block runs during static initialization, before main.
 * Properties given as a getter and setter pair go through those methods, so writing "_graph" also
 * drops the node's cached parameter resolver. The closing calls register the classes that are held
 * through shared pointers.
 */
#include "vyre/model/NodeBase.h"
#include "vyre/model/NodeConnection.h"
#include "vyre/model/VyreGraph.h"

#include "platform/serialize/GraphTypes.h"
#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The registered names are plain strings that lookups by name depend on, so renaming a C++ member
// leaves its text here to be kept as it is. Run state carries NON_SERIALIZED because it belongs to
// one running instance. The OTHER category on NodeBase reaches each node class that states none,
// through the base class lookup in NodeMetadata.
RTTR_REGISTRATION {
    using namespace Vyre;
    using platform::NON_SERIALIZED;
    rttr::registration::enumeration<NodeCategoryType>("NodeCategoryType")(
        rttr::value("CREATION", NodeCategoryType::CREATION), rttr::value("EVENT", NodeCategoryType::EVENT),
        rttr::value("ANIMATION", NodeCategoryType::ANIMATION),
        rttr::value("MODIFIER", NodeCategoryType::MODIFIER), rttr::value("LOGIC", NodeCategoryType::LOGIC),
        rttr::value("OTHER", NodeCategoryType::OTHER), rttr::value("GRAPH", NodeCategoryType::GRAPH),
        rttr::value("HIDDEN", NodeCategoryType::HIDDEN), rttr::value("OBSOLETE", NodeCategoryType::OBSOLETE));
    rttr::registration::class_<NodeBase>("NodeBase")(NodeMetadata::Category(NodeCategoryType::OTHER))
        .property("_model", &NodeBase::ModelPointer, &NodeBase::SetModel)
        .property("_graph", &NodeBase::Graph, &NodeBase::SetGraph)
        .property("hasErrorsInExecution",
                  &NodeBase::hasErrorsInExecution)(rttr::metadata(NON_SERIALIZED, true))
        .property("ExecutionCount", &NodeBase::ExecutionCount)(rttr::metadata(NON_SERIALIZED, true))
        .property_readonly("Id", &NodeBase::Id)
        .property_readonly("Index", &NodeBase::Index)
        .property_readonly("IsExperimental", &NodeBase::IsExperimental)
        .property_readonly("InputCount", &NodeBase::InputCount)
        .property_readonly("OutputCount", &NodeBase::OutputCount)
        .property_readonly("IsExecuting", &NodeBase::IsExecuting)
        .method("SetError", &NodeBase::SetError);
    rttr::registration::class_<NodeConnection>("NodeConnection")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("active", &NodeConnection::active)
        .property("inputIndex", &NodeConnection::inputIndex)
        .property("outputIndex", &NodeConnection::outputIndex)
        .property("inputNode", &NodeConnection::inputNode)
        .property("outputNode", &NodeConnection::outputNode)
        .method("IsValid", &NodeConnection::IsValid);
    platform::RegisterShared<NodeBase>();
    platform::RegisterShared<NodeConnection>();
    platform::RegisterShared<NodeModelBase>();
}
