/*
 * Turns a list of grid coordinates into a visible path. For each pair of neighbouring coordinates
 * it places a marker at the first and destroys the grid nodes between them, then places the final
 * marker. Markers take their material from their position in the list and are collected in order
 * as transforms. Without a grid, markers are still placed, at unit spacing, and nothing is
 * cleared.
 */
#include "game/battle/WaypointsManager.h"

#include "game/battle/MapCreator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

void WaypointsManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

void WaypointsManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

void WaypointsManager::createWaypoints() {
    // This only logs: a single coordinate still gets its marker, and an empty list places nothing.
    if (waypointsCoords.size() < 2) platform::Log::Info("not enough waypoints");
    // Written as i + 1 < size because size - 1 would wrap around on an empty list. Three
    // coordinates give the segments 0-1 and 1-2.
    for (std::size_t i = 0; i + 1 < waypointsCoords.size(); ++i) {
        createWaypointElement(waypointsCoords[i], getWaypointMaterial(static_cast<int>(i)));
        clearPathAtIndex(static_cast<int>(i));
    }
    // The loop stops before the last coordinate, which starts no segment and so gets its marker
    // here.
    if (!waypointsCoords.empty())
        createWaypointElement(waypointsCoords.back(),
                              getWaypointMaterial(static_cast<int>(waypointsCoords.size()) - 1));
}

void WaypointsManager::clearPathAtIndex(int i) {
    MapCreator* grid = mapCreator.Get();
    // Index i names the segment from i to i + 1, so the last coordinate is not a valid index.
    if (grid == nullptr || i < 0 || i + 1 >= static_cast<int>(waypointsCoords.size())) return;
    glm::vec2 a = waypointsCoords[static_cast<std::size_t>(i)];
    glm::vec2 b = waypointsCoords[static_cast<std::size_t>(i) + 1];
    // Fractions are cut off, so 2.9 addresses column 2.
    int x0 = static_cast<int>(a.x), x1 = static_cast<int>(b.x);
    int y0 = static_cast<int>(a.y), y1 = static_cast<int>(b.y);
    // Clears the whole rectangle between both ends, inclusive and in either direction. A straight
    // segment gives a single row or column, but (1,1) to (3,2) covers 3 * 2 = 6 nodes.
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
            if (x < 0 || y < 0 || x >= static_cast<int>(grid->nodes.size())) continue;
            auto& column = grid->nodes[static_cast<std::size_t>(x)];
            // Checked for each column, since columns may differ in length.
            if (y >= static_cast<int>(column.size())) continue;
            if (platform::GameObject* node = column[static_cast<std::size_t>(y)].Get())
                platform::Destroy(node);
        }
}

void WaypointsManager::createWaypointElement(glm::vec2 coords, platform::Material* material) {
    MapCreator* grid = mapCreator.Get();
    float dx = grid != nullptr ? grid->xOffset : 1.0f;
    float dy = grid != nullptr ? grid->yOffset : 1.0f;
    // Grid coordinates are scaled by the node spacing and the second one becomes world z; the
    // marker sits at height 0.1.
    platform::GameObject* marker = platform::Instantiate(
        waypointTemplate, {coords.x * dx, 0.1f, coords.y * dy}, glm::quat(1, 0, 0, 0), waypointsParent.Get());
    if (marker == nullptr) return;
    marker->SetName(fmt::format("Waypoint ({0}, {1})", coords.x, coords.y));
    if (auto* renderer = marker->GetComponent<platform::MeshRenderer>()) renderer->material = material;
    waypointElements.emplace_back(marker->GetTransform());
}

platform::Material* WaypointsManager::getWaypointMaterial(int waypointIndex) const {
    // Tested before the end, so a lone waypoint gets the start material.
    if (waypointIndex == 0) return startWaypointMaterial;
    if (waypointIndex == static_cast<int>(waypointsCoords.size()) - 1) return endWaypointMaterial;
    return defaultWaypointMaterial;
}

} // namespace game
