#pragma once
// Walks (or flies) an enemy along the map's waypoints; reaching the last one is an escape.

#include "game/battle/EnemyMovementType.h"
#include "game/battle/EnemyStats.h"
#include "game/battle/LevelConfiguration.h"
#include "platform/render/Camera.h"

namespace game {

class EnemyMovement : public platform::Component {
public:
    EnemyMovement() {}
    platform::Ref<platform::Transform> target;
    int waypointIndex = 0;
    platform::Ref<EnemyStats> enemyStats;
    int turnSpeed = 10;
    platform::Ref<platform::Camera> gameCamera;
    platform::Ref<LevelConfiguration> currentLevelConfiguration;
    EnemyMovementType movementType = EnemyMovementType::GROUND;
    float currentSpeed = 0;

    bool IsFlying() const { return movementType == EnemyMovementType::FLYING; }

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
    void Update() override;
};

} // namespace game
