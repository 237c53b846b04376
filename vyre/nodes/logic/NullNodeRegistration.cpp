/*
 * Registers the pass-through node and its empty model with RTTR during static initialisation.
 */
#include "vyre/nodes/logic/NullNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// The model has no properties but still needs its name and constructor, so that it can be created
// by name like the models that do have settings.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<NullNodeModel>("NullNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    rttr::registration::class_<NodeBaseOf<NullNodeModel>>("NodeBase<NullNodeModel>");
    rttr::registration::class_<NullNode>("NullNode")(NodeMetadata::Category(NodeCategoryType::LOGIC),
                                                     NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<NullNodeModel>();
    platform::RegisterShared<NullNode>();
}
