/*
 * Implements one slot that can hold a turret, be locked and play a build effect. Building goes
 * from BuyTurret, which only checks the gold, to BuildTurret, which creates the object, and then
 * to SetTurret, which links slot and turret in both directions. The slot does not add new turrets
 * to MergePlane's type lists, so the caller does that, but DestroyTurret does take them off. A
 * locked board slot listens for finished stages until its own stage opens it.
 */
#include "game/board/TurretNode.h"

#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/Spawner.h"
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/economy/CurrencyManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/TimedDestroy.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/PopupService.h"

using namespace platform;

namespace game {

namespace {
// Told to the player when a tap cannot do what they asked.
constexpr const char* NOT_ENOUGH_GOLD_TEXT = "Not enough gold!";
} // namespace

glm::vec3 TurretNode::GetBuildPosition() const {
    return GetTransform()->GetPosition();
}

// A slot that is already open still goes through UnlockNode, which hides its lock object. Only
// locked slots on the game board wait for a stage; those in the merge area are opened by
// MergePlane.
void TurretNode::Start() {
    mergeplane = MergePlane::instance;
    if (IsRecycleBin() || IsUnlocked()) {
        UnlockNode();
        return;
    }
    if (InGameBoard() && Spawner::instance != nullptr)
        stageFinishedToken = Spawner::instance->onStageFinished.Subscribe(
            this, [this](int level, int stage) { OnStageFinished(level, stage); });
}

// The callback captures this, so it must not outlive the slot. A token of 0 means there is no
// subscription left to withdraw.
void TurretNode::OnDestroy() {
    if (stageFinishedToken != 0 && Spawner::instance != nullptr)
        Spawner::instance->onStageFinished.Unsubscribe(stageFinishedToken);
    stageFinishedToken = 0;
}

// Both numbers must match exactly. A slot set to level 2 and stage 3 opens when that stage ends
// and ignores stage 4 of the same level. The popup is optional, and the slot unlocks without it.
void TurretNode::OnStageFinished(int level, int stage) {
    if (level != lockedUntilLevel || stage != lockedUntilStage) return;
    if (PopupService* popups = PopupService::instance) {
        if (Popup* popup = popups->GetPopup(NEW_SLOT_POPUP)) {
            popup->PointAt(GetBuildPosition()); // the player sees which slot opened
            popup->GetGameObject()->SetActive(true);
            popup->Show();
        }
    }
    UnlockNode();
    // The slot opens once, so it stops listening, and clearing the token keeps OnDestroy from
    // unsubscribing a second time.
    if (Spawner::instance != nullptr) Spawner::instance->onStageFinished.Unsubscribe(stageFinishedToken);
    stageFinishedToken = 0;
}

// Checks the price without taking it: the caller pays after a non-null result. Without a
// MergePlane the price is 0, and without a wallet the purchase is refused.
GameObject* TurretNode::BuyTurret(TurretCard* card, int mergeLevel) {
    const MergePlane* plane = MergePlane::instance;
    const int price = plane != nullptr ? plane->buyCost : 0;
    CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet == nullptr || !wallet->HasEnoughCurrency(CurrencyType::GOLD, price)) {
        Log::Info("Not enough money {0} > {1}", price, wallet != nullptr ? wallet->GetGold() : 0);
        FloatingNotificationTextProvider::ShowText(NOT_ENOUGH_GOLD_TEXT,
                                                   FloatingNotificationTextProvider::NOTICE_SECONDS);
        return nullptr;
    }
    return BuildTurret(card, mergeLevel);
}

// Returns null for a missing card or a failed creation. It does not check whether the slot is
// occupied, so the caller must choose an empty one, or the old turret's handle is overwritten.
GameObject* TurretNode::BuildTurret(TurretCard* card, int mergeLevel) {
    if (card == nullptr) {
        Log::Info("Card is {0}", "null");
        return nullptr;
    }
    GameObject* instance =
        Instantiate(card->turretModel, GetBuildPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (instance == nullptr) return nullptr;
    Turret* built = instance->GetComponent<Turret>();
    SetTurret(instance);
    if (built != nullptr) {
        // The card is set before the merges so that each upgrade works on a turret that has one. A
        // new turret counts as level 1, so a mergeLevel of 3 runs two upgrades and 1 runs none.
        built->SetCard(card);
        for (int i = 1; i < mergeLevel; ++i)
            built->MergeUpgrade();
    }
    CreateBuildEffect();
    return instance;
}

// Null simply empties the slot. The turret that stood here before is neither destroyed nor told,
// which is what lets SwapTurrets exchange two turrets.
void TurretNode::SetTurret(GameObject* newTurret) {
    turret = newTurret;
    if (newTurret == nullptr) return;
    if (Turret* placed = newTurret->GetComponent<Turret>()) placed->SetNode(this);
    newTurret->GetTransform()->SetPosition(GetBuildPosition());
}

// Only the slot's handle is dropped: the turret object lives on and stays in its type list, as a
// move needs. Use DestroyTurret to get rid of the turret itself.
void TurretNode::RemoveTurret() {
    turret = nullptr;
}

// The slot is emptied first, so it already reads as free while the turret is being taken down.
// Listeners and the list entry are removed while the Turret component can still be reached.
void TurretNode::DestroyTurret() {
    GameObject* standing = turret.Get();
    turret = nullptr;
    if (standing == nullptr) return;
    if (Turret* gone = standing->GetComponent<Turret>()) {
        gone->RemoveDelegateListeners();
        if (MergePlane* plane = MergePlane::instance) plane->RemoveTurretFromList(gone);
    }
    Destroy(standing);
}

// Puts the turret back on its slot and plays the effect; the merge level is not changed here.
void TurretNode::MergeUpgradeTurret() {
    if (GameObject* standing = turret.Get()) standing->GetTransform()->SetPosition(GetBuildPosition());
    // A slot without a build effect skips the effect rather than failing the upgrade.
    PlayBuildEffect();
}

void TurretNode::CreateBuildEffect() {
    PlayBuildEffect();
}

// The effect is a separate object that removes itself after BUILD_EFFECT_SECONDS, so nobody has to
// keep a handle to it. The quaternion 1, 0, 0, 0 has w first and means no rotation.
void TurretNode::PlayBuildEffect() {
    if (buildEffect == nullptr) return;
    DestroyAfter(Instantiate(buildEffect, GetBuildPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)),
                 BUILD_EFFECT_SECONDS);
}

// Null can mean an empty slot or an object without a Turret component, so test the turret handle
// to learn whether the slot is occupied.
Turret* TurretNode::GetNodeTurret() const {
    GameObject* standing = turret.Get();
    return standing != nullptr ? standing->GetComponent<Turret>() : nullptr;
}

// Can be called again without further effect, as happens when both Start and the restoring of
// saved slots open the same node. The new state is not saved here.
void TurretNode::UnlockNode() {
    nodeState = TurretNodeState::UNLOCKED;
    if (GameObject* lock = lockedObject.Get()) lock->SetActive(false);
}

} // namespace game
