#pragma once
// Scene singleton that holds the turret the player picked up, makes it follow the finger over
// the board, and performs the moves the turret's drop decides: move, return, swap, sell.

#include "game/board/TurretNode.h"
#include "platform/core/Event.h"

#include <string>

namespace game {

class Turret;

class MoveAndMergeManager : public platform::Component {
public:
    MoveAndMergeManager() {}

    platform::Event<> OnTurretMerge;
    platform::Event<> OnTurretSold;                      // the held turret went into the recycle bin
    platform::Event<platform::GameObject*> OnTurretMove; // the destination slot's object
    platform::Ref<TurretNode> _turretsCurrentNode;
    platform::Ref<platform::GameObject> holdingTurret;

    static inline MoveAndMergeManager* instance = nullptr;
    static constexpr float FOLLOW_RAY_DISTANCE = 100.0f;
    static constexpr const char* NODE_LAYER = "Node";

    void SetHoldingTurret(TurretNode* turretNode);
    void MoveTurretTo(TurretNode* collidedNode);
    void ReturnTurret();
    void SwapTurrets(TurretNode* collidedNode);
    void RecycleTurret();
    static bool AreMergable(const Turret* turret1, const Turret* turret2);
    bool IsHolding() const { return static_cast<bool>(holdingTurret); }

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game
