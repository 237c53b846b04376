#pragma once
// A place where at most one turret stands: a map slot, a merge-area slot or the recycle bin.
// Its order id is its key in the saved game. Building, placing and merging turrets arrive with
// the turrets; the slot's identity, lock state and unlocking are here.

#include "game/board/TurretNodeTypes.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace game {

class TurretNode : public platform::Component {
public:
    TurretNode() { usesUpdate = false; usesLateUpdate = false; }
    platform::Ref<platform::GameObject> turret;
    TurretNodeType nodeType = TurretNodeType::GAMEBOARD;
    int orderId = 0;
    platform::Ref<platform::GameObject> lockedObject;
    TurretNodeState nodeState = TurretNodeState::UNLOCKED;
    int lockedUntilLevel = 0;
    int lockedUntilStage = 0;
    const platform::Template* buildEffect = nullptr;

    glm::vec3 GetBuildPosition() const;
    bool InGameBoard() const { return nodeType == TurretNodeType::GAMEBOARD; }
    bool IsUnlocked() const { return nodeState == TurretNodeState::UNLOCKED; }
    void UnlockNode();
    void SetOrderId(int id) { orderId = id; }
    int GetOrderId() const { return orderId; }

    RTTR_ENABLE(platform::Component)
};

} // namespace game
