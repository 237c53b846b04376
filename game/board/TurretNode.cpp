#include "game/board/TurretNode.h"

#include "platform/core/Transform.h"

namespace game {

glm::vec3 TurretNode::GetBuildPosition() const { return GetTransform()->GetPosition(); }

void TurretNode::UnlockNode() {
    nodeState = TurretNodeState::UNLOCKED;
    if (platform::GameObject* lock = lockedObject.Get()) lock->SetActive(false);
}

} // namespace game
