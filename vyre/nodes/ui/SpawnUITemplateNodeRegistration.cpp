/*
 * Describes the template-spawning node, its model and its template base to RTTR during static
 * initialisation, and registers the model and node as shared classes.
 */
#include "vyre/nodes/ui/SpawnUITemplateNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// `uiTemplate` is registered as a raw pointer to a const template, so code that sets it through
// RTTR must supply exactly that pointer type. The other properties are plain values or parameters.
// As elsewhere, the strings are the keys by which the properties are found.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<SpawnUITemplateNodeModel>("SpawnUITemplateNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("uiTemplate", &SpawnUITemplateNodeModel::uiTemplate)
        .property("position", &SpawnUITemplateNodeModel::position)
        .property("setTargetAsParent", &SpawnUITemplateNodeModel::setTargetAsParent)
        .property("retargetToSpawned", &SpawnUITemplateNodeModel::retargetToSpawned)
        .property("createSpawnedAttribute", &SpawnUITemplateNodeModel::createSpawnedAttribute)
        .property("spawnedAttributeName", &SpawnUITemplateNodeModel::spawnedAttributeName);
    rttr::registration::class_<NodeBaseOf<SpawnUITemplateNodeModel>>("NodeBase<SpawnUITemplateNodeModel>");
    rttr::registration::class_<SpawnUITemplateNode>("SpawnUITemplateNode")(
        NodeMetadata::Category(NodeCategoryType::CREATION), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<SpawnUITemplateNodeModel>();
    platform::RegisterShared<SpawnUITemplateNode>();
}
