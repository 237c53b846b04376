#pragma once
// Lays a path of waypoint markers over a MapCreator grid, clearing the grid nodes under it.
// A building aid for designers; the game itself does not call it.

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

#include <glm/vec2.hpp>
#include <vector>

namespace game {

class MapCreator;

class WaypointsManager : public platform::Component {
public:
    WaypointsManager() {}
    static inline WaypointsManager* instance = nullptr;

    platform::Ref<MapCreator> mapCreator;
    std::vector<glm::vec2> waypointsCoords;
    std::vector<platform::Ref<platform::Transform>> waypointElements;
    const platform::Template* waypointTemplate = nullptr;
    platform::Ref<platform::GameObject> waypointsParent;
    platform::Material* startWaypointMaterial = nullptr;
    platform::Material* defaultWaypointMaterial = nullptr;
    platform::Material* endWaypointMaterial = nullptr;

    void createWaypoints();
    void clearPathAtIndex(int i);
    void createWaypointElement(glm::vec2 waypointCoords, platform::Material* material);
    platform::Material* getWaypointMaterial(int waypointIndex) const;

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
