#pragma once
// A turret standing on a slot: it re-selects its target ten times a second (the enemy spawned
// earliest among those in range), turns towards it and fires bullets from its muzzles in turn,
// carrying its card's damage and effects. Only turrets on map slots shoot. The pointer and drag
// handlers let the player pick it up and drop it on another slot, turret or the recycle bin.

#include "game/battle/EnemyController.h"
#include "game/battle/TurretCard.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace platform {
class Collider;
}

namespace game {

class TurretNode;
class TurretRange;

class Turret : public platform::Component,
               public platform::IPointerDownHandler,
               public platform::IBeginDragHandler,
               public platform::IDragHandler,
               public platform::IEndDragHandler {
public:
    Turret() {}

    TurretCard* turretCard = nullptr;
    platform::Ref<TurretNode> turretsNode;
    platform::Ref<platform::Transform> target;
    platform::Ref<EnemyController> targetEnemy;
    platform::Ref<platform::GameObject> collidedNode;
    platform::Ref<platform::GameObject> collidedTurret;
    int mergeLevel = 1;
    float range = 500.0f;
    int damage = 10;
    int dotDamage = 10;
    int speed = 10;
    float nodeRange = 1.0f;
    float fireRate = 2.0f;
    float fireCooldown = 0.5f;
    const platform::Template* bulletTemplate = nullptr;
    bool useLaser = false;
    std::string enemyTag = "Enemy";
    platform::Ref<platform::Transform> partToRotate;
    float turnSpeed = 10.0f;
    std::vector<platform::Ref<platform::Transform>> firePoints;
    int currentFirePointIndex = 0;
    platform::Ref<platform::Text> levelText;
    bool canShoot = false;
    platform::Ref<TurretRange> turretRange;

    static constexpr float TARGET_SEARCH_INTERVAL = 0.1f;

    void SetCard(TurretCard* card);
    void UpdateTurretStats();
    void MergeUpgrade();
    void SetMergeLevel(int level);
    void SetNode(TurretNode* node);
    void RemoveNode();
    void OnCardLevelUp(int cardId);
    void RemoveDelegateListeners();
    int GetMergeLevel() const { return mergeLevel; }
    int GetTurretCost() const { return mergeLevel * mergeLevel; }
    int GetTurretSellCost() const { return GetTurretCost() / 2; }
    void ResetFireCooldown();
    TurretCard* GetCard() const { return turretCard; }
    TurretNode* GetNode() const;

    void UpdateTarget();
    void LockOnTarget();
    void Shoot();
    platform::Transform* GetNextFirePoint();

    // Drop outcomes, decided when a drag of this turret ends.
    bool MergeTurretsIfAble(Turret* other);
    void MoveTurretIfAble();

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    // Makes the dragged turret's box collider a trigger (or solid again) and its canvas group
    // transparent to pointer rays (or blocking again).
    void SetDragging(bool dragging);
    // Whether a collider of this turret still overlaps `other` as a trigger contact.
    bool StillTouches(const platform::Collider& other) const;

    platform::EventToken cardLevelUpToken = 0;
};

} // namespace game
