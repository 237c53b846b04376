/*
 * Runs the shop, the slots and the turret bookkeeping of the merge area. A purchase goes from the
 * button to CreateRandomTurret, on to a free slot's BuyTurret, which checks the gold, and back
 * here, where the turret joins its type list and the price is taken. The four type lists are
 * shared state: upgrades and the defenceless check read them through GetAllTurretsInGame, so they
 * must be kept in step with the slots. On a level change the turrets are saved, the old map's
 * turrets destroyed, inMapNodes replaced and the new map's turrets rebuilt, in that order.
 */
#include "game/board/MergePlane.h"

#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Turret.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SaveGameManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneSingleton.h"

#include <algorithm>
#include <fmt/format.h>

using namespace platform;

namespace game {

namespace {
// Told to the player when a tap cannot do what they asked.
constexpr const char* MERGE_AREA_FULL_TEXT = "The merge area is full!";
} // namespace

// The instance is claimed here rather than in Start because other components, such as TurretNode
// in its own Start, read it there.
void MergePlane::Awake() {
    ClaimSceneSingleton(instance, this);
}

// The subscribed callbacks capture this, so each one has to be withdrawn before the object goes. A
// token of 0 means that Start never made that subscription. The publishers are looked up again and
// tested for null because they may be gone before this object.
void MergePlane::OnDestroy() {
    if (CurrencyManager* wallet = CurrencyManager::instance; wallet != nullptr && goldToken != 0)
        wallet->OnGoldChange.Unsubscribe(goldToken);
    if (LevelManager* levels = LevelManager::instance) {
        if (startedLoadingToken != 0) levels->onStartedLoadingLevel.Unsubscribe(startedLoadingToken);
        if (levelLoadedToken != 0) levels->onLevelLoaded.Unsubscribe(levelLoadedToken);
    }
    if (Button* button = buyTurretButton.Get(); button != nullptr && buttonToken != 0)
        button->onClick.Unsubscribe(buttonToken);
    ReleaseSceneSingleton(instance, this);
}

// The saved price and level are read first because the labels, the button state and the level of
// new turrets depend on them. The merge area is restored here, while the map's turrets wait for
// onLevelLoaded.
void MergePlane::Start() {
    buyCost = LoadGameManager::GetSavedBuyTurretCost();
    mergeLevel = LoadGameManager::GetSavedBuyTurretMergeLevel();
    UpdateBuyTurretText();
    if (CurrencyManager* wallet = CurrencyManager::instance)
        goldToken = wallet->OnGoldChange.Subscribe(this, [this](int gold) { UpdateBuyButton(gold); });
    if (Button* button = buyTurretButton.Get())
        buttonToken = button->onClick.Subscribe(this, [this] { CreateRandomTurret(); });
    // Merge-area slots belong to the scene and not to a level, so they are restored once here and
    // are left alone by the level change.
    LoadSavedTurretsFrom(mergeNodes);
    if (LevelManager* levels = LevelManager::instance) {
        // These two events form a pair: the first saves and clears the old map, the second fills
        // the new one. The second relies on the first having emptied the old slots.
        startedLoadingToken =
            levels->onStartedLoadingLevel.Subscribe(this, [this] { PrepareTurretsForLevelChange(); });
        levelLoadedToken = levels->onLevelLoaded.Subscribe(
            this, [this](LevelConfiguration* config) { LoadTurretsInLevel(config); });
    }
}

void MergePlane::CreateRandomTurret() {
    TurretsCardManager* cards = TurretsCardManager::instance;
    if (cards == nullptr || cards->selectedCards.empty()) {
        Log::Warning("buying a turret: no card is selected");
        return;
    }
    const auto& selected = cards->selectedCards;
    // The new turret starts at the current buy level, so a purchase made after an upgrade does not
    // lag behind the turrets already raised.
    CreateTurretAtNextPosition(
        selected[static_cast<std::size_t>(Random::Range(0, static_cast<int>(selected.size())))], mergeLevel);
}

// Takes the first unlocked, empty slot in the order of mergeNodes, leaving out the recycle bin.
// With no such slot the player gets a notice and no gold is spent.
void MergePlane::CreateTurretAtNextPosition(TurretCard* card, int level) {
    TurretNode* free = nullptr;
    for (const Ref<TurretNode>& ref : mergeNodes) {
        TurretNode* node = ref.Get();
        if (node != nullptr && !node->turret && node->IsUnlocked() && !node->IsRecycleBin()) {
            free = node;
            break;
        }
    }
    if (free == nullptr) {
        FloatingNotificationTextProvider::ShowText(MERGE_AREA_FULL_TEXT,
                                                   FloatingNotificationTextProvider::NOTICE_SECONDS);
        return;
    }
    GameObject* built = free->BuyTurret(card, level);
    // A null result means that BuyTurret refused for lack of gold or that the build failed.
    // Leaving here keeps the price from being charged for a turret that does not exist.
    if (built == nullptr) return;
    // BuyTurret checks the price but does not take it, and it does not touch the type lists, so
    // both are done here, once the turret is known to exist.
    AddTurretToList(built->GetComponent<Turret>());
    if (CurrencyManager* wallet = CurrencyManager::instance) wallet->ModifyGold(-buyCost);
    OnTurretBought.Invoke();
}

void MergePlane::UpdateBuyTurretText() {
    if (Text* cost = costText.Get()) cost->SetText(fmt::format("{0}", buyCost));
    if (Text* level = mergeLevelText.Get()) level->SetText(fmt::format("Lvl. {0}", mergeLevel));
    // The button is refreshed along with the labels because a new buyCost can change whether the
    // same amount of gold is enough. Without a wallet the gold counts as 0.
    UpdateBuyButton(CurrencyManager::instance != nullptr ? CurrencyManager::instance->GetGold() : 0);
}

// Gold equal to the price is enough: with a price of 6, 6 gold enables the button and 5 disables
// it.
void MergePlane::UpdateBuyButton(int goldAmount) {
    Button* button = buyTurretButton.Get();
    if (button == nullptr) return;
    button->interactable = goldAmount >= buyCost;
    ShowAffordable(button->interactable);
}

// Needs a live buyTurretButton, which UpdateBuyButton has checked. The picture is the button's
// target graphic or, failing that, an Image on the button's own object.
void MergePlane::ShowAffordable(bool affordable) {
    Image* image = buyTurretButton->targetGraphic.Get();
    if (image == nullptr) image = buyTurretButton->GetGameObject()->GetComponent<Image>();
    Text* cost = costText.Get();
    // The original look is recorded once, before the first change. Recording it on a later call
    // could store the unaffordable look as the normal one, and the button would then never change
    // back.
    if (!lookTaken) {
        lookTaken = true;
        if (image != nullptr) affordableSprite = image->sprite;
        if (cost != nullptr) affordableCostColor = cost->color;
    }
    if (image != nullptr && !unaffordableSprite.empty())
        image->sprite = affordable ? affordableSprite : unaffordableSprite;
    if (cost != nullptr) cost->color = affordable ? affordableCostColor : unaffordableCostColor;
}

// From the defaults, price 2 and level 1, one call gives 4 and 2, the next 6 and 3. The level must
// go up before UpgradeMergeLevelOfTurrets runs, since that method raises turrets to the current
// mergeLevel.
void MergePlane::UpgradeMergeLevel() {
    Log::Info("updating merge");
    buyCost += 2;
    ++mergeLevel;
    UpdateBuyTurretText();
    UpgradeMergeLevelOfTurrets();
}

// Raises turrets that are below the buy level and leaves higher ones as they are. With a buy level
// of 3, a turret at 1 gets two merges and a turret at 4 gets none. The loop ends only because
// MergeUpgrade raises the turret's mergeLevel, so that must stay true. It walks a copy of the
// lists, so changes to them meanwhile do not disturb it.
void MergePlane::UpgradeMergeLevelOfTurrets() {
    for (Turret* turret : GetAllTurretsInGame())
        while (turret->mergeLevel < mergeLevel)
            turret->MergeUpgrade();
}

// The order is the position in mergeNodes, not the value of orderId, and one call opens at most
// one slot. When no slot is locked, nothing changes.
void MergePlane::UnlockNextSlotInOrder() {
    Log::Info("unlocking slot");
    for (const Ref<TurretNode>& ref : mergeNodes) {
        TurretNode* node = ref.Get();
        if (node == nullptr || node->nodeState != TurretNodeState::LOCKED) continue;
        Log::Info("unlocking {0}", node->orderId);
        node->UnlockNode();
        return;
    }
}

// The DOT type is kept in the poison list. A UTILITY turret has no list, so it is neither raised
// by UpgradeMergeLevelOfTurrets nor counted by GrantGoldIfDefenceless.
TurretList* MergePlane::GetTurretsOfType(TurretCardType type) {
    switch (type) {
    case TurretCardType::SINGLE_TARGET:
        return &singleTargetTurretsInPlay;
    case TurretCardType::SPLASH:
        return &splashTurretsInPlay;
    case TurretCardType::DOT:
        return &poisonTurretsInPlay;
    case TurretCardType::FREEZE:
        return &freezeTurretsInPlay;
    case TurretCardType::UTILITY:
        return nullptr;
    }
    return nullptr;
}

// The list is chosen by the card, so the turret must have its card first; BuildTurret sees to
// that. Nothing here looks for duplicates: a turret added twice would be returned twice by
// GetAllTurretsInGame.
void MergePlane::AddTurretToList(Turret* turret) {
    if (turret == nullptr || turret->turretCard == nullptr) return;
    if (TurretList* list = GetTurretsOfType(turret->turretCard->type)) list->emplace_back(turret);
}

// Finds the list through the turret's card, so call it while the turret is still alive and before
// Destroy.
void MergePlane::RemoveTurretFromList(Turret* turret) {
    if (turret == nullptr || turret->turretCard == nullptr) return;
    TurretList* list = GetTurretsOfType(turret->turretCard->type);
    if (list == nullptr) return;
    // Handles of turrets destroyed elsewhere go too, so the lists never name a dead turret.
    std::erase_if(*list, [turret](const Ref<Turret>& entry) { return !entry || entry.Get() == turret; });
}

// Returns raw pointers in a new vector, meant for use at once and not for keeping. A turret
// already marked for destruction can still be reached through its handle, so it is filtered out
// here.
std::vector<Turret*> MergePlane::GetAllTurretsInGame() const {
    std::vector<Turret*> all;
    for (const TurretList* list :
         {&singleTargetTurretsInPlay, &splashTurretsInPlay, &freezeTurretsInPlay, &poisonTurretsInPlay})
        for (const Ref<Turret>& entry : *list)
            if (Turret* turret = entry.Get(); turret != nullptr && !turret->GetGameObject()->IsDestroying())
                all.push_back(turret);
    return all;
}

void MergePlane::LoadSavedTurrets() {
    LoadSavedTurretsFrom(mergeNodes);
}

// Restores lock state and turret for each slot, using orderId as the key into the saved data. A
// slot with no usable card or level is skipped and the rest are still restored.
void MergePlane::LoadSavedTurretsFrom(const std::vector<Ref<TurretNode>>& nodes) {
    TurretsCardManager* cards = TurretsCardManager::instance;
    for (const Ref<TurretNode>& ref : nodes) {
        TurretNode* node = ref.Get();
        if (node == nullptr) continue;
        const int cardId = LoadGameManager::GetSavedTurretId(node->orderId);
        // This comes before the test for a saved turret, so an open but empty slot is unlocked
        // too. A saved lock state of 0 means open.
        if (LoadGameManager::GetSavedNodeLockState(node->orderId) == 0) node->UnlockNode();
        // An id of -1 means that no turret was saved for this slot; the saved level uses the same
        // marker.
        if (cardId == -1) continue;
        const int savedMergeLevel = LoadGameManager::GetSavedTurretMergeLevel(node->orderId);
        if (savedMergeLevel == -1) continue;
        TurretCard* card = cards != nullptr ? cards->GetTurretCardById(cardId) : nullptr;
        // Built at level 1 and then set to the saved level in one step: raising it one merge at a
        // time would cost one build effect per level of a number read from the store.
        GameObject* built = node->BuildTurret(card, 1);
        // BuildTurret returns null for a null card, which covers an absent card manager.
        if (built == nullptr) continue;
        Turret* turret = built->GetComponent<Turret>();
        if (turret != nullptr && savedMergeLevel > 1) {
            // Writing the level directly bypasses MergeUpgrade, so the stats are updated by hand
            // afterwards. A saved level of 5 thus takes one assignment and one update instead of
            // four merges.
            turret->mergeLevel = savedMergeLevel;
            turret->UpdateTurretStats();
        }
        AddTurretToList(turret);
    }
}

// Saving must come before the destruction, which empties the map's slots and takes their turrets
// off the lists.
void MergePlane::PrepareTurretsForLevelChange() {
    Log::Info("prepare turrets for level change");
    if (SaveGameManager* saves = SaveGameManager::instance) saves->SaveTurrets();
    DestroyTurretsInMap();
}

// DestroyTurret also removes each turret from its type list, so slots and lists stay in step.
// Merge-area slots are not touched.
void MergePlane::DestroyTurretsInMap() {
    Log::Info("destroying turrets from level manager");
    for (const Ref<TurretNode>& ref : inMapNodes) {
        TurretNode* node = ref.Get();
        if (node == nullptr) break;
        if (node->turret) node->DestroyTurret();
    }
}

// The old slots are dealt with before inMapNodes is overwritten, because afterwards they can no
// longer be reached from here. A null config leaves the map without slots. The gold check comes
// last so that the turrets just rebuilt count.
void MergePlane::LoadTurretsInLevel(LevelConfiguration* config) {
    Log::Info("loading turrets from level config");
    RemoveTurretsFromList(inMapNodes);
    inMapNodes = config != nullptr ? config->turretNodes : std::vector<Ref<TurretNode>>{};
    LoadSavedTurretsFrom(inMapNodes);
    GrantGoldIfDefenceless();
}

// Acts only if the gold is below the price and no listed turret is left. With a price of 10 and 3
// gold it grants 7, which is exactly enough for one purchase.
void MergePlane::GrantGoldIfDefenceless() {
    CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet == nullptr || wallet->GetGold() >= buyCost || !GetAllTurretsInGame().empty()) return;
    const int grant = buyCost - wallet->GetGold();
    Log::Info("no turret and too little gold to buy one: granting {0} gold", grant);
    wallet->ModifyGold(grant);
}

// Changes the type lists only: the slots keep their handles and the turret objects are not
// destroyed.
void MergePlane::RemoveTurretsFromList(const std::vector<Ref<TurretNode>>& nodes) {
    Log::Info("removing turrets from nodes: {0} | {1}", "inMapNodes", nodes.size());
    for (const Ref<TurretNode>& ref : nodes) {
        TurretNode* node = ref.Get();
        if (node == nullptr || !node->turret) break;
        Log::Info("removing turre from {0} | {1}", node->orderId, node->turret.Get()->GetName());
        RemoveTurretFromList(node->GetNodeTurret());
    }
}

namespace {
// The index is zero-based and counts only unlocked slots that hold a turret. For the slots empty,
// A, locked, B, index 0 gives A's slot and index 1 gives B's. An index that is negative or too
// large gives null.
TurretNode* NthWithTurret(const std::vector<Ref<TurretNode>>& nodes, int index) {
    int seen = 0;
    for (const Ref<TurretNode>& ref : nodes) {
        TurretNode* node = ref.Get();
        if (node == nullptr || !node->IsUnlocked() || !node->turret) continue;
        if (seen++ == index) return node;
    }
    return nullptr;
}
} // namespace

// Returns the first open slot of the map without a turret, or null when the map is full, locked or
// not loaded.
TurretNode* MergePlane::GetUnlockedMapNode() const {
    for (const Ref<TurretNode>& ref : inMapNodes)
        if (TurretNode* node = ref.Get(); node != nullptr && node->IsUnlocked() && !node->turret) return node;
    return nullptr;
}

// The index is a rank among occupied slots, so it shifts when a turret is moved, sold or bought.
// Do not store it as a slot's identity.
TurretNode* MergePlane::GetMergePlaneTurretNode(int index) const {
    return NthWithTurret(mergeNodes, index);
}

TurretNode* MergePlane::GetMapTurretNode(int index) const {
    return NthWithTurret(inMapNodes, index);
}

} // namespace game
