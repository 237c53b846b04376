/*
 * Exposes the waypoint builder to RTTR, so its path data can be filled in and its building steps
 * called by name.
 */
#include "game/battle/MapCreator.h"
#include "game/battle/WaypointsManager.h"
#include "platform/assets/AssetReferences.h"
#include "platform/render/Material.h"

#include <rttr/registration>

// The static instance is read-only here, because Awake and OnDestroy manage it and a write by name
// would bypass them. The single steps are callable too, but createWaypoints is the one that runs
// them in order for the whole path. Changing the coordinates by name moves no existing markers.
// Whoever constructs an instance through reflection receives a raw pointer and must manage it.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::WaypointsManager;

    registration::class_<WaypointsManager>("WaypointsManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &WaypointsManager::instance)
        .property("mapCreator", &WaypointsManager::mapCreator)
        .property("waypointsCoords", &WaypointsManager::waypointsCoords)
        .property("waypointElements", &WaypointsManager::waypointElements)
        .property("waypointTemplate", &WaypointsManager::waypointTemplate)
        .property("waypointsParent", &WaypointsManager::waypointsParent)
        .property("startWaypointMaterial", &WaypointsManager::startWaypointMaterial)
        .property("defaultWaypointMaterial", &WaypointsManager::defaultWaypointMaterial)
        .property("endWaypointMaterial", &WaypointsManager::endWaypointMaterial)
        .method("createWaypoints", &WaypointsManager::createWaypoints)
        .method("clearPathAtIndex", &WaypointsManager::clearPathAtIndex)
        .method("createWaypointElement", &WaypointsManager::createWaypointElement)
        .method("getWaypointMaterial", &WaypointsManager::getWaypointMaterial);
    platform::RegisterObjectReferences<WaypointsManager>();
}
