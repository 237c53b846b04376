/*
 * Carries out the drag of a turret between slots. SetHoldingTurret starts a drag by recording the
 * slot and its turret, Update moves the turret under the pointer, and one of the move, return,
 * swap or recycle methods ends it. Each ending clears both the slot and the turret, so the next
 * drag starts from nothing. During the drag the origin slot keeps its handle to the turret, which
 * is why the endings have to empty or refill that slot themselves.
 */
#include "game/board/MoveAndMergeManager.h"

#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/economy/CurrencyManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace game {

void MoveAndMergeManager::Awake() {
    ClaimSceneSingleton(instance, this);
}

void MoveAndMergeManager::OnDestroy() {
    ReleaseSceneSingleton(instance, this);
}

// Does nothing unless a turret is held and the main button or finger is down. If the ray meets
// nothing on the node layer within its range, the turret stays at its last position.
void MoveAndMergeManager::Update() {
    GameObject* held = holdingTurret.Get();
    if (held == nullptr || !Input::GetMouseButton(0)) return;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const glm::vec3 pointer = Input::MousePosition();
    const Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y});
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, FOLLOW_RAY_DISTANCE, Layers::Mask(NODE_LAYER)))
        held->GetTransform()->SetPosition(hit.point);
}

// A null slot, or a slot without a turret, leaves nothing held, so Update and IsHolding treat it
// as no drag.
void MoveAndMergeManager::SetHoldingTurret(TurretNode* turretNode) {
    _turretsCurrentNode = turretNode;
    holdingTurret = turretNode != nullptr ? turretNode->turret.Get() : nullptr;
}

// The origin is emptied before the destination is filled. ReturnTurret passes the same slot for
// both, and the reverse order would leave that slot empty. With a null destination the turret ends
// up in no slot and no event is sent.
void MoveAndMergeManager::MoveTurretTo(TurretNode* collidedNode) {
    GameObject* held = holdingTurret.Get();
    if (TurretNode* origin = _turretsCurrentNode.Get()) origin->RemoveTurret();
    if (collidedNode != nullptr && held != nullptr) collidedNode->SetTurret(held);
    _turretsCurrentNode = nullptr;
    holdingTurret = nullptr;
    if (collidedNode != nullptr) OnTurretMove.Invoke(collidedNode->GetGameObject());
}

// Going through MoveTurretTo puts the turret back at its slot's position and ends the hold.
// OnTurretMove is sent here as well, with the origin as the destination.
void MoveAndMergeManager::ReturnTurret() {
    MoveTurretTo(_turretsCurrentNode.Get());
}

void MoveAndMergeManager::SwapTurrets(TurretNode* collidedNode) {
    TurretNode* origin = _turretsCurrentNode.Get();
    GameObject* held = holdingTurret.Get();
    if (origin != nullptr && collidedNode != nullptr && held != nullptr) {
        // The other turret must be handed to the origin first, since the next line overwrites the
        // handle in collidedNode. SetTurret also updates each turret's position and its own link
        // to the slot.
        origin->SetTurret(collidedNode->turret.Get());
        collidedNode->SetTurret(held);
    }
    _turretsCurrentNode = nullptr;
    holdingTurret = nullptr;
}

void MoveAndMergeManager::RecycleTurret() {
    if (TurretNode* origin = _turretsCurrentNode.Get()) origin->RemoveTurret();
    // The price is half the current buy cost, rounded down: 5 gives 2. The merge level of the sold
    // turret plays no part.
    const int price =
        MergePlane::instance != nullptr ? static_cast<int>(MergePlane::instance->buyCost * 0.5) : 0;
    Log::Info("selling for {0}", price);
    if (CurrencyManager* wallet = CurrencyManager::instance) wallet->ModifyGold(price);
    // The turret leaves its type list before it is destroyed, so the defenceless check below no
    // longer counts it.
    if (GameObject* held = holdingTurret.Get()) {
        if (Turret* sold = held->GetComponent<Turret>()) {
            sold->RemoveDelegateListeners();
            if (MergePlane* plane = MergePlane::instance) plane->RemoveTurretFromList(sold);
        }
        Destroy(held);
    }
    _turretsCurrentNode = nullptr;
    holdingTurret = nullptr;
    OnTurretSold.Invoke();
    // Comes after the sale price has been paid and the list updated, as both decide the grant.
    // With a price of 10 and 2 gold, selling the last turret pays 5, and the remaining 3 are
    // granted.
    if (MergePlane* plane = MergePlane::instance) plane->GrantGoldIfDefenceless();
}

// Compares the card type and not the card itself, so turrets from two different cards of one type
// can merge if their levels are equal. A missing turret or card gives false.
bool MoveAndMergeManager::AreMergable(const Turret* turret1, const Turret* turret2) {
    if (turret1 == nullptr || turret2 == nullptr || turret1->turretCard == nullptr ||
        turret2->turretCard == nullptr)
        return false;
    return turret1->turretCard->type == turret2->turretCard->type &&
           turret1->mergeLevel == turret2->mergeLevel;
}

} // namespace game
