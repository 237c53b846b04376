#include "game/bot/Bot.h"

#include "game/battle/Spawner.h"
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/board/TurretNode.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "game/rewards/RewardsPopup.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"

#include <fmt/format.h>

using namespace platform;

namespace game {

namespace {

// The turrets standing on a list of slots, in slot order.
template <typename F> void ForEachTurret(const std::vector<Ref<TurretNode>>& nodes, F&& f) {
    for (const Ref<TurretNode>& ref : nodes)
        if (TurretNode* node = ref.Get())
            if (Turret* turret = node->GetNodeTurret();
                turret != nullptr && !turret->GetGameObject()->IsDestroying())
                if (f(node, turret)) return;
}

// The slot drawn nearest to a screen point: where the tutorial's hand points.
TurretNode* SlotAt(glm::vec3 screenPoint) {
    const MergePlane& plane = *MergePlane::instance;
    const Camera* camera = Camera::Main();
    TurretNode* nearest = nullptr;
    float best = 0.0f;
    for (const auto* list : {&plane.mergeNodes, &plane.inMapNodes})
        for (const Ref<TurretNode>& ref : *list) {
            TurretNode* node = ref.Get();
            if (node == nullptr || camera == nullptr) continue;
            const glm::vec3 s = camera->WorldToScreenPoint(node->GetTransform()->GetPosition());
            const float d =
                (s.x - screenPoint.x) * (s.x - screenPoint.x) + (s.y - screenPoint.y) * (s.y - screenPoint.y);
            if (nearest == nullptr || d < best) {
                nearest = node;
                best = d;
            }
        }
    return nearest;
}

int TurretCount() {
    const MergePlane* plane = MergePlane::instance;
    return plane != nullptr ? static_cast<int>(plane->GetAllTurretsInGame().size()) : 0;
}

} // namespace

void Bot::Update() {
    if (!subscribed) Subscribe();
    if (Time::GameTime() < nextThink) return;
    nextThink = Time::GameTime() + THINK_INTERVAL;
    Think();
}

void Bot::Subscribe() {
    Spawner* spawner = Spawner::instance;
    if (spawner == nullptr) return;
    wonToken = spawner->onStageFinished.Subscribe(
        this, [this](int level, int stage) { Report(level, stage, true); });
    lostToken = spawner->onStageLost.Subscribe(this, [this] {
        const Spawner* s = Spawner::instance;
        Report(s->currentLevelIndex, s->currentStageIndex + 1, false);
    });
    subscribed = true;
}

void Bot::OnDestroy() {
    if (Spawner* spawner = Spawner::instance; spawner != nullptr && subscribed) {
        spawner->onStageFinished.Unsubscribe(wonToken);
        spawner->onStageLost.Unsubscribe(lostToken);
    }
}

void Bot::Report(int level, int stage, bool won) {
    (won ? stagesWon : stagesLost) += 1;
    const int gold = CurrencyManager::instance != nullptr ? CurrencyManager::instance->GetGold() : 0;
    const std::string line = fmt::format("level {} stage {} {}, gold {}, turrets {}, {:.1f} s", level + 1,
                                         stage, won ? "won" : "lost", gold, TurretCount(), Time::GameTime());
    if (report) report(line);
}

void Bot::Think() {
    DismissRewardsOnce();
    if (MergePlane::instance == nullptr || MoveAndMergeManager::instance == nullptr) return;
    if (FollowTutorialOnce()) return;
    // A few gestures per round, like a player: merge, fill the map, buy; improve the map when it
    // is full; and make room when the merge area is stuck with turrets that pair with nothing.
    if (MergeOnce()) ++mergesSeen;
    if (!PlaceOnce()) UpgradeMapOnce();
    if (!BuyOnce()) SellStuckOnce();
    if (!SelectBetterCardOnce()) LevelUpSelectedOnce();
}

// The card of a type that hits hardest at its own level is the one to build from.
bool Bot::SelectBetterCardOnce() {
    TurretsCardManager* cards = TurretsCardManager::instance;
    if (cards == nullptr) return false;
    for (TurretCard* card : cards->GetAllCards()) {
        if (card->type == TurretCardType::UTILITY || cards->IsCardIdSelected(card->DefId) ||
            !cards->IsCardOwned(card))
            continue;
        const TurretCard* current = nullptr;
        for (const TurretCard* selected : cards->GetSelectedTurretCards())
            if (selected->type == card->type) current = selected;
        if (current != nullptr &&
            card->GetLevelDamage(card->cardLevel) <= current->GetLevelDamage(current->cardLevel))
            continue;
        cards->ChangeSelectedTower(card);
        return true;
    }
    return false;
}

bool Bot::LevelUpSelectedOnce() {
    TurretsCardManager* cards = TurretsCardManager::instance;
    const CurrencyManager* wallet = CurrencyManager::instance;
    if (cards == nullptr || wallet == nullptr) return false;
    auto affordable = [wallet](const TurretCard* card) {
        return !TurretsCardManager::IsMaxLevel(card) &&
               wallet->GetCardCurrency(card->DefId) >= card->GetLevelUpCardAmount() &&
               wallet->HasSoftCurrency(card->GetNeededSoftCurrencyToUpgrade());
    };
    TurretCard* next = nullptr;
    for (TurretCard* card : cards->GetSelectedTurretCards())
        if (next == nullptr && affordable(card)) next = card;
    for (TurretCard* card : cards->utilityCards)
        if (next == nullptr && card != nullptr && affordable(card)) next = card;
    if (next == nullptr) return false;
    const int before = next->cardLevel;
    cards->LevelUpCard(next);
    return next->cardLevel > before;
}

bool Bot::SellingWouldLoop() const {
    return mergesAtLastSale == mergesSeen && Time::GameTime() < lastSaleTime + SELL_PAUSE;
}

// Swaps the strongest merge-area turret with the weakest map turret when that is an improvement.
bool Bot::UpgradeMapOnce() {
    MergePlane& plane = *MergePlane::instance;
    std::pair<TurretNode*, Turret*> best{nullptr, nullptr}, worst{nullptr, nullptr};
    ForEachTurret(plane.mergeNodes, [&](TurretNode* n, Turret* t) {
        if (best.second == nullptr || t->damage > best.second->damage) best = {n, t};
        return false;
    });
    ForEachTurret(plane.inMapNodes, [&](TurretNode* n, Turret* t) {
        if (worst.second == nullptr || t->damage < worst.second->damage) worst = {n, t};
        return false;
    });
    if (best.second == nullptr || worst.second == nullptr || best.second->damage <= worst.second->damage)
        return false;
    MoveAndMergeManager::instance->SetHoldingTurret(best.first);
    MoveAndMergeManager::instance->SwapTurrets(worst.first);
    return true;
}

// With the merge area full, gold to spend and no pair to merge, the weakest turret there goes to
// the recycle bin so the next purchase has a slot.
bool Bot::SellStuckOnce() {
    MergePlane& plane = *MergePlane::instance;
    const CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet == nullptr || !wallet->HasGold(plane.buyCost * 2)) return false;
    bool freeSlot = false;
    for (const Ref<TurretNode>& ref : plane.mergeNodes)
        if (TurretNode* n = ref.Get(); n != nullptr && n->IsUnlocked() && !n->IsRecycleBin() && !n->turret)
            freeSlot = true;
    if (freeSlot || SellingWouldLoop()) return false;
    // One turret at the buy level stays as the seed of the next pair: selling it would leave each
    // new purchase alone at its level, to be sold in turn, and nothing would ever merge.
    const Turret* seed = nullptr;
    ForEachTurret(plane.mergeNodes, [&](TurretNode*, Turret* t) {
        if (t->mergeLevel <= plane.mergeLevel) seed = t;
        return seed != nullptr;
    });
    std::pair<TurretNode*, Turret*> weakest{nullptr, nullptr};
    ForEachTurret(plane.mergeNodes, [&](TurretNode* n, Turret* t) {
        if (t != seed && (weakest.second == nullptr || t->damage < weakest.second->damage)) weakest = {n, t};
        return false;
    });
    if (weakest.first == nullptr) return false;
    MoveAndMergeManager::instance->SetHoldingTurret(weakest.first);
    MoveAndMergeManager::instance->RecycleTurret();
    mergesAtLastSale = mergesSeen;
    lastSaleTime = Time::GameTime();
    return true;
}

// Merges the first equal pair, keeping the turret on the map when one of the two stands there.
bool Bot::MergeOnce() {
    MergePlane& plane = *MergePlane::instance;
    std::vector<std::pair<TurretNode*, Turret*>> all;
    ForEachTurret(plane.inMapNodes, [&](TurretNode* n, Turret* t) {
        all.emplace_back(n, t);
        return false;
    });
    ForEachTurret(plane.mergeNodes, [&](TurretNode* n, Turret* t) {
        all.emplace_back(n, t);
        return false;
    });
    for (std::size_t keep = 0; keep < all.size(); ++keep)
        for (std::size_t drop = all.size(); drop-- > keep + 1;) {
            Turret* kept = all[keep].second;
            Turret* dropped = all[drop].second;
            if (!MoveAndMergeManager::AreMergable(kept, dropped)) continue;
            MoveAndMergeManager::instance->SetHoldingTurret(all[drop].first);
            return dropped->MergeTurretsIfAble(kept);
        }
    return false;
}

bool Bot::PlaceOnce() {
    MergePlane& plane = *MergePlane::instance;
    TurretNode* free = plane.GetUnlockedMapNode();
    if (free == nullptr) return false;
    bool moved = false;
    ForEachTurret(plane.mergeNodes, [&](TurretNode* node, Turret*) {
        MoveAndMergeManager::instance->SetHoldingTurret(node);
        MoveAndMergeManager::instance->MoveTurretTo(free);
        moved = true;
        return true;
    });
    return moved;
}

bool Bot::BuyOnce() {
    MergePlane& plane = *MergePlane::instance;
    const CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet == nullptr || !wallet->HasGold(plane.buyCost)) return false;
    const int before = TurretCount();
    plane.CreateRandomTurret();
    return TurretCount() > before;
}

// Left open, the popup would hold every later notice in the queue behind it. It is closed
// without the collection flights: they are only a picture, and their random scatter would change
// the game's later random draws.
bool Bot::DismissRewardsOnce() {
    const PopupService* popups = PopupService::instance;
    if (popups == nullptr) return false;
    for (Popup* popup : popups->OpenPopups())
        if (popup->GetGameObject()->GetComponent<RewardsPopup>() != nullptr) {
            popup->Close();
            return true;
        }
    return false;
}

bool Bot::FollowTutorialOnce() {
    TutorialManager* tutorial = TutorialManager::instance;
    if (tutorial == nullptr || !tutorial->IsRunning()) return false;
    if (tutorial->ContinueAfterTextAction) {
        tutorial->ContinueAfterText();
        return true;
    }
    if (tutorial->IsClickingHandShown()) {
        BuyOnce();
        return true;
    }
    if (!tutorial->IsMergingHandShown()) return true;
    TurretNode* from = SlotAt(tutorial->HandStart());
    TurretNode* to = SlotAt(tutorial->HandTarget());
    if (from == nullptr || to == nullptr || from == to) return true;
    Turret* dragged = from->GetNodeTurret();
    if (dragged == nullptr) return true;
    MoveAndMergeManager::instance->SetHoldingTurret(from);
    if (Turret* target = to->GetNodeTurret())
        dragged->MergeTurretsIfAble(target);
    else
        MoveAndMergeManager::instance->MoveTurretTo(to);
    return true;
}

} // namespace game
