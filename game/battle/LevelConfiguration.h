#pragma once
// Describes a loaded map: its name, its enemy path and its turret slots. Sits on the root of
// every level template.

#include "game/board/TurretNode.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <string>
#include <vector>

namespace game {

class LevelConfiguration : public platform::Component {
public:
    LevelConfiguration() {}
    std::string levelName;
    std::vector<platform::Ref<platform::Transform>> waypoints; // 0 = spawn point, last = exit
    std::vector<platform::Ref<TurretNode>> turretNodes;
    platform::Ref<platform::GameObject> levelObject; // the map instance, set at load

    RTTR_ENABLE(platform::Component)
};

} // namespace game
