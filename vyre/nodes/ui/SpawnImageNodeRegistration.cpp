/*
 * Describes the image-spawning node, its model and its template base to RTTR during static
 * initialisation, and registers the model and node as shared classes. The node derives directly
 * from NodeBaseOf, so there is no retarget base to list.
 */
#include "vyre/nodes/ui/SpawnImageNode.h"

#include "platform/serialize/SharedClasses.h"

#include <rttr/registration>

// Every field the model declares has a property line here. The strings are the lookup keys,
// independent of the C++ names, so changing one side does not change the other.
RTTR_REGISTRATION {
    using namespace Vyre;
    rttr::registration::class_<SpawnImageNodeModel>("SpawnImageNodeModel")
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr)
        .property("spawnedName", &SpawnImageNodeModel::spawnedName)
        .property("sprite", &SpawnImageNodeModel::sprite)
        .property("position", &SpawnImageNodeModel::position)
        .property("setTargetAsParent", &SpawnImageNodeModel::setTargetAsParent)
        .property("retargetToSpawned", &SpawnImageNodeModel::retargetToSpawned)
        .property("createSpawnedAttribute", &SpawnImageNodeModel::createSpawnedAttribute)
        .property("spawnedAttributeName", &SpawnImageNodeModel::spawnedAttributeName);
    rttr::registration::class_<NodeBaseOf<SpawnImageNodeModel>>("NodeBase<SpawnImageNodeModel>");
    rttr::registration::class_<SpawnImageNode>("SpawnImageNode")(
        NodeMetadata::Category(NodeCategoryType::CREATION), NodeMetadata::Inputs(1), NodeMetadata::Outputs(1))
        .constructor<>()(rttr::policy::ctor::as_std_shared_ptr);
    platform::RegisterShared<SpawnImageNodeModel>();
    platform::RegisterShared<SpawnImageNode>();
}
