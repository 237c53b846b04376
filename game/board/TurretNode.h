#pragma once
// A place where at most one turret stands: a map slot (turrets there shoot), a merge-area slot
// or the recycle bin. A locked slot shows its lock and accepts no turret; a locked map slot
// unlocks when a given stage of a given level is won. The slot builds turrets from cards, plays
// the build effect and destroys its turret on request. Its order id is its key in the saved game.

#include "game/battle/TurretCard.h"
#include "game/board/TurretNodeTypes.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/vec3.hpp>

namespace game {

class MergePlane;
class Turret;

class TurretNode : public platform::Component {
public:
    TurretNode() {}
    platform::Ref<platform::GameObject> turret;
    TurretNodeType nodeType = TurretNodeType::GAMEBOARD;
    int orderId = 0;
    platform::Ref<platform::GameObject> lockedObject;
    TurretNodeState nodeState = TurretNodeState::UNLOCKED;
    int lockedUntilLevel = 0;
    int lockedUntilStage = 0;
    const platform::Template* buildEffect = nullptr;
    platform::Ref<MergePlane> mergeplane;

    static constexpr float BUILD_EFFECT_SECONDS = 3.0f;
    static constexpr const char* NEW_SLOT_POPUP = "NewTurretSlot";

    glm::vec3 GetBuildPosition() const;
    // Builds only when the player can pay the merge area's price; the caller takes the gold.
    platform::GameObject* BuyTurret(TurretCard* card, int mergeLevel);
    platform::GameObject* BuildTurret(TurretCard* card, int mergeLevel);
    void SetTurret(platform::GameObject* newTurret);
    void RemoveTurret();
    void DestroyTurret();
    void MergeUpgradeTurret();
    void CreateBuildEffect();
    Turret* GetNodeTurret() const;
    bool InGameBoard() const { return nodeType == TurretNodeType::GAMEBOARD; }
    bool IsRecycleBin() const { return nodeType == TurretNodeType::RECYCLE_BIN; }
    bool IsUnlocked() const { return nodeState == TurretNodeState::UNLOCKED; }
    void UnlockNode();
    void SetOrderId(int id) { orderId = id; }
    int GetOrderId() const { return orderId; }
    void OnStageFinished(int level, int stage);

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void PlayBuildEffect();
    platform::EventToken stageFinishedToken = 0;
};

} // namespace game
