#pragma once
// The battle scene (shipped or small) with handles on the board: cards, slots, enemies held in place, the
// wallet, and pointer gestures made of real input events at the screen points of world objects.

#include "support/BattleWorld.h"

#include "game/battle/EnemyMovement.h"
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/board/TurretNode.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/core/RectTransform.h"
#include "platform/core/TimedDestroy.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

#include <glm/vec3.hpp>

namespace game::test {

class BoardWorld : public BattleWorld {
protected:
    explicit BoardWorld(const char* fixture = nullptr, bool tutorial = false)
        : BattleWorld(fixture, tutorial) {}

    // The battle with no wave coming: tests place the enemies they need.
    void LoadQuietBattle() {
        platform::Input::Install(world);
        LoadBattle();
        Spawner::instance->CancelInvoke();
        Spawner::instance->StopAllRoutines();
    }

    static TurretCard* Card(int id) { return TurretsCardManager::instance->GetTurretCardById(id); }
    static MergePlane& Plane() { return *MergePlane::instance; }
    static CurrencyManager& Wallet() { return *CurrencyManager::instance; }
    static void SetGold(int gold) { Wallet().ModifyGold(gold - Wallet().GetGold()); }

    static TurretNode* MergeSlot(int index) {
        return Plane().mergeNodes[static_cast<std::size_t>(index)].Get();
    }
    static TurretNode* RecycleBin() {
        for (const auto& node : Plane().mergeNodes)
            if (node && node->IsRecycleBin()) return node.Get();
        return nullptr;
    }
    static TurretNode* MapSlot(int orderId) {
        for (const auto& node : Plane().inMapNodes)
            if (node && node->orderId == orderId) return node.Get();
        return nullptr;
    }

    Turret* Build(TurretNode* node, int cardId, int mergeLevel = 1) {
        platform::GameObject* built = node->BuildTurret(Card(cardId), mergeLevel);
        if (built == nullptr) return nullptr;
        Turret* turret = built->GetComponent<Turret>();
        Plane().AddTurretToList(turret);
        return turret;
    }

    // An enemy of the shipped template standing still at a point of the board.
    EnemyController* PlaceEnemy(glm::vec3 position, int orderId, double health = 1e6) {
        auto tmpl = platform::AssetDatabase::LoadTemplate("templates/enemies/GroundEnemy.json");
        EXPECT_TRUE(tmpl.Ok());
        platform::GameObject* enemy = platform::Instantiate(tmpl.Value(), position, glm::quat(1, 0, 0, 0));
        enemy->GetComponent<EnemyMovement>()->SetEnabled(false);
        auto* controller = enemy->GetComponent<EnemyController>();
        controller->SetOrderId(orderId);
        controller->stats->health = health;
        return controller;
    }

    static glm::vec2 ScreenOf(glm::vec3 worldPoint) {
        const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(worldPoint);
        return {screen.x, screen.y};
    }
    // Where a pointer presses a turret standing on a slot: the middle of its body.
    static glm::vec2 ScreenOfTurret(const TurretNode* node) {
        return ScreenOf(node->GetBuildPosition() + glm::vec3(0, 0.5f, 0));
    }

    // Press, drag in steps, release: one frame per event, as a finger would.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
        auto& events = platform::Input::Events();
        events.PushDown(0, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            events.PushMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        events.PushUp(0, to);
        Step();
        Step(); // the drop's moves and destroys settle
    }
};

} // namespace game::test
