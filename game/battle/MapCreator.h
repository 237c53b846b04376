#pragma once
// Builds a grid of slot nodes, a designer's aid for laying out maps.

#include "platform/assets/Template.h"
#include "platform/core/Component.h"

#include <vector>

namespace game {

class WaypointsManager;
class Spawner;

class MapCreator : public platform::Component {
public:
    MapCreator() {}
    static inline MapCreator* instance = nullptr;

    const platform::Template* nodeTemplate = nullptr; // must carry a TurretNode
    int rows = 16;
    int columns = 16;
    float xOffset = 5;
    float yOffset = 5;
    platform::Ref<WaypointsManager> waypointsManager;
    platform::Ref<Spawner> enemySpawner;
    std::vector<std::vector<platform::Ref<platform::GameObject>>> nodes; // nodes[column][row]

    void CreateNodes();

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
