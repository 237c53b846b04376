/*
 * Runs one turret: its stats, its aiming and firing, and its handling when the player drags it. A
 * card and the merge level supply the stats, which are recomputed when either changes. A repeating
 * search picks the target, and the frame update turns towards it and fires whenever the cooldown
 * has run out. Trigger contacts remember the slot under a dragged turret, and dropping it then
 * merges, swaps, moves, recycles or returns the turret through MoveAndMergeManager. The node
 * decides whether the turret may shoot at all.
 */
#include "game/battle/Turret.h"

#include "game/battle/Bullet.h"
#include "game/battle/EnemyRoster.h"
#include "game/battle/TurretRange.h"
#include "game/board/MergePlane.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/board/TurretNode.h"
#include "game/boosts/DoubleDamageManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/TemplatePool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtils.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/CanvasGroup.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

using namespace platform;

namespace game {

namespace {
// A fire rate of 6 gives a shot every 2 seconds, and 24 one every half second.
constexpr float TURRET_FIRE_RATE = 12.0f; // seconds between shots = this / fire rate
} // namespace

TurretNode* Turret::GetNode() const {
    return turretsNode.Get();
}

// The token check keeps this to one subscription when the card is set again.
void Turret::SetCard(TurretCard* card) {
    turretCard = card;
    UpdateTurretStats();
    if (TurretsCardManager* cards = TurretsCardManager::instance; cards != nullptr && cardLevelUpToken == 0)
        cardLevelUpToken =
            cards->OnCardLevelUp.Subscribe(this, [this](int cardId) { OnCardLevelUp(cardId); });
}

// The label is updated before the card check, so it shows the merge level even without a card. The
// stats then keep their previous values.
void Turret::UpdateTurretStats() {
    if (Text* label = levelText.Get()) label->SetText(fmt::format("{0}", mergeLevel));
    if (turretCard == nullptr) return;
    damage = turretCard->GetMergeLevelDamage(mergeLevel);
    dotDamage = turretCard->GetMergeLevelDoTDamage(mergeLevel);
    range = static_cast<float>(turretCard->cardRange);
    fireRate = static_cast<float>(turretCard->cardRateOfFire);
}

void Turret::MergeUpgrade() {
    ++mergeLevel;
    UpdateTurretStats();
    if (TurretNode* node = turretsNode.Get()) node->MergeUpgradeTurret();
}

// Adds level - 1 upgrades to the present merge level, so it reaches the given level when the
// turret starts at 1: SetMergeLevel(3) upgrades twice. A level of 1 or less does nothing.
void Turret::SetMergeLevel(int level) {
    for (int i = 1; i < level; ++i)
        MergeUpgrade();
}

// A turret shoots only from a slot on the game board; with no node it holds fire.
void Turret::SetNode(TurretNode* node) {
    turretsNode = node;
    canShoot = node != nullptr && node->InGameBoard();
}

void Turret::RemoveNode() {
    turretsNode = nullptr;
}

void Turret::OnCardLevelUp(int cardId) {
    // The event carries a card id, so turrets built from other cards ignore it.
    if (turretCard == nullptr || cardId != turretCard->DefId) return;
    const TurretNode* node = turretsNode.Get();
    Log::Info("updating turret: {0} at {1} with {2}", turretCard->turretName,
              node != nullptr ? node->GetGameObject()->GetName() : std::string("none"), cardId);
    UpdateTurretStats();
}

void Turret::RemoveDelegateListeners() {
    if (cardLevelUpToken == 0) return;
    if (TurretsCardManager* cards = TurretsCardManager::instance)
        cards->OnCardLevelUp.Unsubscribe(cardLevelUpToken);
    // Back to 0, so a second call does nothing and SetCard may subscribe again.
    cardLevelUpToken = 0;
}

void Turret::ResetFireCooldown() {
    fireCooldown = TURRET_FIRE_RATE / fireRate;
}

void Turret::Start() {
    InvokeRepeating([this] { UpdateTarget(); }, 0.0f, TARGET_SEARCH_INTERVAL);
    turretRange = GetComponent<TurretRange>();
    // Card range is in hundredths of a world unit, so 250 becomes 2.5. SetCard must have filled
    // range before this runs.
    nodeRange = range / 100.0f;
    if (TurretRange* circle = turretRange.Get()) {
        circle->nodeRange = nodeRange;
        circle->HideRange();
    }
    // Lets the first shot go as soon as there is a target.
    fireCooldown = 0.0f;
}

void Turret::OnDestroy() {
    RemoveDelegateListeners();
}

void Turret::UpdateTarget() {
    EnemyController* best = EnemyRoster::Closest(enemyTag, GetTransform()->GetPosition(), nodeRange);
    if (best != nullptr) {
        target = best->GetTransform();
        targetEnemy = best;
    } else {
        // A null target makes Update return early, which stops both turning and firing.
        target = nullptr;
    }
}

void Turret::Update() {
    // The cooldown stands still here too, as it is counted down at the end of this method.
    if (!canShoot || !target) return;
    LockOnTarget();
    if (fireCooldown <= 0.0f) {
        Shoot();
        ResetFireCooldown();
    }
    fireCooldown -= Time::DeltaTime();
}

void Turret::LockOnTarget() {
    Transform* part = partToRotate.Get();
    const Transform* aim = target.Get();
    if (part == nullptr || aim == nullptr) return;
    const glm::vec3 direction = aim->GetPosition() - GetTransform()->GetPosition();
    // At zero distance there is no direction to look in, so the part keeps its rotation.
    if (glm::length2(direction) == 0.0f) return;
    const glm::quat look = math::LookRotation(direction);
    const glm::quat turned = math::Slerp(part->GetRotation(), look, Time::DeltaTime() * turnSpeed);
    // Keeps just the yaw of the blended rotation and fixes the pitch at -90 degrees, so a target's
    // height does not tilt the part.
    part->SetRotation(math::EulerToQuat({-90.0f, math::QuatToEuler(turned).y, 0.0f}));
}

// Advances before use and wraps round: with 3 points, index 0 is followed by 1, 2 and 0 again. An
// empty list or unset point falls back to the turret's own transform.
Transform* Turret::GetNextFirePoint() {
    if (firePoints.empty()) return GetTransform();
    currentFirePointIndex = (currentFirePointIndex + 1) % static_cast<int>(firePoints.size());
    Transform* muzzle = firePoints[static_cast<std::size_t>(currentFirePointIndex)].Get();
    return muzzle != nullptr ? muzzle : GetTransform();
}

void Turret::Shoot() {
    Transform* muzzle = GetNextFirePoint();
    TemplatePool& shots = TemplatePool::For(bulletTemplate);
    GameObject* shot = shots.Spawn(muzzle->GetPosition(), muzzle->GetRotation());
    if (shot == nullptr) return;
    Bullet* bullet = shot->GetComponent<Bullet>();
    if (bullet == nullptr) return;
    bullet->pool = &shots;
    bullet->Seek(target.Get());
    const bool doubled = DoubleDamageManager::IsActive();
    int shotDamage = doubled ? damage << 1 : damage;
    // Without a card the shot has plain damage, with no critical hit, splash or debuffs.
    if (turretCard == nullptr) {
        bullet->ApplyTurretBlueprint(shotDamage, speed, 0);
        return;
    }
    // The chance is a percentage. Critical damage builds on the doubled value: 10 doubled is 20,
    // and a multiplier of 1.5 makes it 30, with fractions cut off. Damage over time is doubled by
    // the boost but not by a critical hit.
    if (Random::Range(0.0f, 100.0f) <= turretCard->cardCriticalChance)
        shotDamage =
            static_cast<int>(turretCard->cardCriticalDamageMultiplier * static_cast<float>(shotDamage));
    bullet->ApplyTurretBlueprint(shotDamage, speed, turretCard->hasSplash ? turretCard->splashAreaRadius : 0);
    if (turretCard->doesDamageOverTime)
        bullet->ApplyDoTDebuff(doubled ? dotDamage << 1 : dotDamage, turretCard->cardDotDuration,
                               turretCard->cardDotTickRate);
    if (turretCard->doesSlow)
        bullet->ApplySlowDebuff(turretCard->cardSlowStrenght, turretCard->cardSlowDuration);
}

void Turret::OnTriggerEnter(Collider& other) {
    GameObject* object = other.GetGameObject();
    if (object == GetGameObject()) return;
    if (object->GetComponent<Turret>() != nullptr) collidedTurret = object;
    if (object->GetComponent<TurretNode>() != nullptr) collidedNode = object;
}

bool Turret::StillTouches(const Collider& other) const {
    if (!other.IsActiveAndEnabled()) return false;
    for (const Collider* own : GetGameObject()->GetComponents<Collider>())
        if (own->IsActiveAndEnabled() && (own->isTrigger || other.isTrigger) && own->Overlaps(other))
            return true;
    return false;
}

void Turret::OnTriggerExit(Collider& other) {
    // The turret has two colliders (its trigger and, while dragged, its box): one of them leaving
    // a slot does not mean the turret left it.
    if (StillTouches(other)) return;
    GameObject* object = other.GetGameObject();
    // Clears just the object being left, so leaving an old slot after entering a new one does not
    // forget the new one.
    if (collidedTurret.Get() == object) collidedTurret = nullptr;
    if (collidedNode.Get() == object) collidedNode = nullptr;
}

// --- picking up and dropping ---

void Turret::SetDragging(bool dragging) {
    if (auto* group = GetComponent<CanvasGroup>()) group->blocksRaycasts = !dragging;
    // The box is a trigger only during the drag, so it can report slots without being solid.
    if (auto* box = GetComponent<BoxCollider>()) box->isTrigger = dragging;
}

void Turret::OnPointerDown(PointerEventData&) {
    if (MoveAndMergeManager* manager = MoveAndMergeManager::instance)
        manager->SetHoldingTurret(turretsNode.Get());
    if (TurretRange* circle = turretRange.Get()) circle->ShowRange();
}

void Turret::OnBeginDrag(PointerEventData&) {
    SetDragging(true);
}

void Turret::OnDrag(PointerEventData&) {}

void Turret::OnEndDrag(PointerEventData&) {
    // Comes before the early returns, so the drag settings are undone however the drop ends.
    SetDragging(false);
    MoveAndMergeManager* manager = MoveAndMergeManager::instance;
    if (manager == nullptr || !manager->IsHolding()) return;
    if (TurretRange* circle = turretRange.Get()) circle->HideRange();
    GameObject* nodeObject = collidedNode.Get();
    TurretNode* node = nodeObject != nullptr ? nodeObject->GetComponent<TurretNode>() : nullptr;
    if (node == nullptr || node == turretsNode.Get()) {
        manager->ReturnTurret();
        return;
    }
    // Merging is tried before swapping. On success this turret has been given up for destruction,
    // so the method returns at once.
    if (Turret* other = node->GetNodeTurret(); other != nullptr && MergeTurretsIfAble(other)) return;
    if (node->GetNodeTurret() != nullptr)
        manager->SwapTurrets(node);
    else
        MoveTurretIfAble();
    if (TurretRange* circle = turretRange.Get()) circle->HideRange();
}

// This turret goes and the other one gains a level. The manager's held turret and node are cleared
// so they do not refer to the destroyed one, and the merge event comes last, when the upgrade is
// complete.
bool Turret::MergeTurretsIfAble(Turret* other) {
    if (!MoveAndMergeManager::AreMergable(this, other)) return false;
    MoveAndMergeManager* manager = MoveAndMergeManager::instance;
    if (TurretNode* own = turretsNode.Get())
        own->DestroyTurret();
    else
        Destroy(GetGameObject());
    if (manager != nullptr) {
        manager->holdingTurret = nullptr;
        manager->_turretsCurrentNode = nullptr;
    }
    other->MergeUpgrade();
    if (manager != nullptr) manager->OnTurretMerge.Invoke();
    return true;
}

void Turret::MoveTurretIfAble() {
    MoveAndMergeManager* manager = MoveAndMergeManager::instance;
    GameObject* nodeObject = collidedNode.Get();
    TurretNode* node = nodeObject != nullptr ? nodeObject->GetComponent<TurretNode>() : nullptr;
    if (manager == nullptr || node == nullptr) return;
    // The lock is checked first, so a locked slot sends the turret back whatever kind of slot it
    // is.
    if (!node->IsUnlocked())
        manager->ReturnTurret();
    else if (node->IsRecycleBin())
        manager->RecycleTurret();
    else
        manager->MoveTurretTo(node);
}

} // namespace game
