/*
 * Registers the grid builder and its settings with RTTR by text name, and registers its object
 * references with the platform.
 */
#include "game/battle/MapCreator.h"
#include "game/battle/Spawner.h"
#include "game/battle/WaypointsManager.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The singleton pointer is read-only here because Awake and OnDestroy manage it through the
// singleton helpers. CreateNodes is exposed as a method, so the grid can also be built by name,
// outside Awake.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::MapCreator;

    registration::class_<MapCreator>("MapCreator")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &MapCreator::instance)
        .property("nodeTemplate", &MapCreator::nodeTemplate)
        .property("rows", &MapCreator::rows)
        .property("columns", &MapCreator::columns)
        .property("xOffset", &MapCreator::xOffset)
        .property("yOffset", &MapCreator::yOffset)
        .property("waypointsManager", &MapCreator::waypointsManager)
        .property("enemySpawner", &MapCreator::enemySpawner)
        // Built from the grid settings when the map creator is created, not written by content.
        .property_readonly("nodes", &MapCreator::nodes)
        .method("CreateNodes", &MapCreator::CreateNodes);
    platform::RegisterObjectReferences<MapCreator>();
}
