/*
 * Holds the card collection: which cards exist, which are selected for battle and what raising a
 * level costs. Awake joins the typed lists into allCards, which the lookups, the saved levels and
 * the selection all depend on; Start then loads the selection, builds the card views and follows
 * the wallet's balances. Choosing another card updates selectedCards and rebuilds the turrets of
 * that type already on the board. The selection travels to and from the saved game as a text of
 * ids. Cards are held by plain pointers, and this class neither creates nor deletes them.
 */
#include "game/economy/TurretsCardManager.h"

#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/TurretNode.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/SavedTime.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneSingleton.h"
#include "platform/reflect/EnumName.h"

#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <rttr/type>

namespace game {

// LevelUpCard stops at this level, so the two limits have to be changed together.
static_assert(TurretsCardManager::MAX_CARD_LEVEL == LoadGameManager::MAX_CARD_LEVEL,
              "the card screen's last level is the last level a saved game keeps");

// The joined list is built here and not in Start, so lookups by id already work if something asks
// for the selection before this object has started.
void TurretsCardManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
    BuildAllCards();
}

void TurretsCardManager::Start() {
    EnsureSelectionLoaded();
    CreateCards();
    if (CurrencyManager* wallet = CurrencyManager::instance) {
        wallet->OnPremiumChange.Subscribe(this, [this](int amount) { UpdatePremiumCurrency(amount); });
        wallet->OnSoftChange.Subscribe(this, [this](int amount) { UpdateSoftCurrency(amount); });
        // The wallet may have started first and announced its balances already.
        UpdatePremiumCurrency(wallet->GetPremiumCurrency());
        UpdateSoftCurrency(wallet->GetSoftCurrency());
    }
}

void TurretsCardManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

// Clears first, so building again does not double the cards. Null entries are left out, which is
// why the loops over allCards use each card without a check.
void TurretsCardManager::BuildAllCards() {
    allCards.clear();
    const std::pair<std::vector<TurretCard*>*, TurretCardType> lists[] = {
        {&singleTargetTurrets, TurretCardType::SINGLE_TARGET},
        {&splashTurrets, TurretCardType::SPLASH},
        {&freezeTurrets, TurretCardType::FREEZE},
        {&damageOverTimeTurrets, TurretCardType::DOT},
        {&utilityCards, TurretCardType::UTILITY}};
    for (const auto& [list, listType] : lists)
        for (TurretCard* card : *list) {
            if (card == nullptr) continue;
            // The list a card sits in is its turret type for merging and selection; a card whose
            // own type disagrees would merge with, or be selected over, the wrong turrets (and a
            // utility card has no turret to build at all).
            if (card->type != listType) {
                platform::Log::Warning(
                    "{0}: card {1} ({2}) has type {3} but sits in the {4} list; it counts as {4}",
                    GetGameObject()->Path(), card->DefId, card->AssetPath(), platform::EnumName(card->type),
                    platform::EnumName(listType));
                // This changes the card object itself, so whoever holds the same card sees the new
                // type too.
                card->type = listType;
            }
            allCards.push_back(card);
        }
}

// Returns the member list itself, not a copy, and unlike allCards it may contain null entries. A
// value outside the enum gives null.
std::vector<TurretCard*>* TurretsCardManager::GetTurretsOfType(TurretCardType type) {
    switch (type) {
    case TurretCardType::SINGLE_TARGET:
        return &singleTargetTurrets;
    case TurretCardType::SPLASH:
        return &splashTurrets;
    case TurretCardType::DOT:
        return &damageOverTimeTurrets;
    case TurretCardType::FREEZE:
        return &freezeTurrets;
    case TurretCardType::UTILITY:
        return &utilityCards;
    }
    return nullptr;
}

// Utility cards have no turret, so asking for one gives null without a warning. A bad index is
// logged: with 3 cards, index 3 is already outside. An empty entry in the list also comes back as
// null, so callers have to check.
TurretCard* TurretsCardManager::GetTurretCard(TurretCardType type, int index) {
    if (type == TurretCardType::UTILITY) return nullptr;
    std::vector<TurretCard*>* list = GetTurretsOfType(type);
    if (list == nullptr) return nullptr;
    if (index < 0 || index >= static_cast<int>(list->size())) {
        platform::Log::Warning("no card at index {0} of the {1} cards of type {2}", index, list->size(),
                               static_cast<int>(type));
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(index)];
}

// Returns the first match in list order, so ids should be unique. An unknown id gives null.
TurretCard* TurretsCardManager::GetTurretCardById(int id) const {
    for (TurretCard* card : allCards)
        if (card->DefId == id) return card;
    return nullptr;
}

std::vector<TurretCard*> TurretsCardManager::GetCardsByRarity(TurretCardRarity rarity) const {
    std::vector<TurretCard*> out;
    for (TurretCard* card : allCards)
        if (card->rarity == rarity) out.push_back(card);
    return out;
}

// Compares types, not ids: another card of the same type counts as well.
bool TurretsCardManager::HasSelectedTurretOfType(const TurretCard* card) const {
    if (card == nullptr) return false;
    for (const TurretCard* selected : selectedCards)
        if (selected->type == card->type) return true;
    return false;
}

bool TurretsCardManager::IsCardIdSelected(int cardId) const {
    for (const TurretCard* selected : selectedCards)
        if (selected->DefId == cardId) return true;
    return false;
}

// The starter card is always owned. A level other than 1 proves ownership even with no copies
// left, because levelling spends them; a level 1 card needs at least one copy in the wallet.
// Without a wallet only the first two rules can apply.
bool TurretsCardManager::IsCardOwned(const TurretCard* card) const {
    if (card == nullptr) return false;
    if (card->DefId == TurretCard::STARTER_CARD_ID || card->cardLevel != 1) return true;
    const CurrencyManager* wallet = CurrencyManager::instance;
    return wallet != nullptr && wallet->GetCardCurrency(card->DefId) != 0;
}

// Fills a free place only: if a card of this type is already selected, that one stays.
// ChangeSelectedTower is the call that replaces it and also updates the board.
void TurretsCardManager::AddTurretAsSelected(TurretCard* card) {
    if (card == nullptr || card->type == TurretCardType::UTILITY || HasSelectedTurretOfType(card)) return;
    selectedCards.push_back(card);
}

void TurretsCardManager::ChangeSelectedTower(TurretCard* card) {
    if (card == nullptr) return;
    if (card->type == TurretCardType::UTILITY) {
        platform::Log::Warning("card {0} is a utility card and cannot be selected", card->DefId);
        return;
    }
    bool replaced = false;
    // The new card takes the old one's position, so the order in the saved text does not change.
    // The loop goes on after a match because a loaded selection may hold two cards of one type.
    for (TurretCard*& selected : selectedCards)
        if (selected->type == card->type) {
            selected = card;
            replaced = true;
        }
    if (!replaced) selectedCards.push_back(card);
    ApplyNewTowerToAllNodesOfType(card);
}

// Swaps each standing turret of the card's type for one of the new card, on the same slot and at
// the same merge level. It works in two passes: destroy and build first, then enter the new
// turrets in the plane's list.
void TurretsCardManager::ApplyNewTowerToAllNodesOfType(TurretCard* newTurretCard) {
    if (newTurretCard == nullptr || newTurretCard->type == TurretCardType::UTILITY) return;
    MergePlane* plane = MergePlane::instance;
    if (plane == nullptr) return; // no battle: nothing in play to rebuild
    TurretList* inPlay = plane->GetTurretsOfType(newTurretCard->type);
    if (inPlay == nullptr) return;
    // Walk a copy: destroying a turret takes it out of the live list, and a turret that was
    // destroyed behind the list's back (an empty handle) must not stall the walk.
    const TurretList toRebuild = *inPlay;
    std::vector<platform::GameObject*> built;
    for (const platform::Ref<Turret>& entry : toRebuild) {
        Turret* old = entry.Get();
        if (old == nullptr) continue;
        // Merge level and slot are read before the turret is destroyed; old must not be used after
        // DestroyTurret.
        const int mergeLevel = old->mergeLevel;
        TurretNode* node = old->turretsNode.Get();
        if (node == nullptr) {
            platform::Log::Warning("turret {0} stands on no slot and is not rebuilt",
                                   old->GetGameObject()->Path());
            continue;
        }
        node->DestroyTurret();
        // A slot that builds nothing returns null and adds nothing to the list.
        if (platform::GameObject* fresh = node->BuildTurret(newTurretCard, mergeLevel))
            built.push_back(fresh);
    }
    // Only now, so the new turrets stay out of the list being emptied.
    for (platform::GameObject* fresh : built)
        if (Turret* turret = fresh->GetComponent<Turret>()) plane->AddTurretToList(turret);
}

// The argument is a card's DefId, not a position in a list. An unknown id passes null on, which
// LevelUpCard logs and ignores.
void TurretsCardManager::LevelUpCardById(int cardIndex) {
    platform::Log::Info("leveling card by id {0}", cardIndex);
    LevelUpCard(GetTurretCardById(cardIndex));
}

// Each condition is checked before anything is spent, so a refused upgrade costs nothing. If 10
// copies and 500 soft currency are needed, a player with 12 copies and 400 soft currency keeps
// both. Too few copies or too little currency returns without a log line.
void TurretsCardManager::LevelUpCard(TurretCard* card) {
    if (card == nullptr) {
        platform::Log::Info("card was null {0}", "");
        return;
    }
    CurrencyManager* wallet = CurrencyManager::instance;
    if (wallet == nullptr) {
        platform::Log::Warning("leveling card {0}: no wallet in the scene", card->DefId);
        return;
    }
    if (IsMaxLevel(card)) {
        platform::Log::Warning("card {0} is at level {1}, the highest a saved game keeps", card->DefId,
                               card->cardLevel);
        return;
    }
    // Both prices are taken before the card's level rises, so the player pays for the level being
    // left and not for the next one.
    const int copiesNeeded = card->GetLevelUpCardAmount();
    if (wallet->GetCardCurrency(card->DefId) < copiesNeeded) return;
    const int softNeeded = card->GetNeededSoftCurrencyToUpgrade();
    if (!wallet->HasSoftCurrency(softNeeded)) return;
    wallet->ModifyCardCurrency(card->DefId, -copiesNeeded);
    wallet->ModifySoftCurrency(-softNeeded);
    card->LevelUpCard();
    // Announced last, so listeners find the new level and the reduced balances already in place.
    OnCardLevelUp.Invoke(card->DefId);
}

// Walks allCards, so it has nothing to do until Awake has filled it. Levels are loaded even
// without a wallet; with one, each card's id is also handed to it.
void TurretsCardManager::LoadSavedCardLevels() {
    CurrencyManager* wallet = CurrencyManager::instance;
    for (TurretCard* card : allCards) {
        const int saved = LoadGameManager::GetSavedCardLevel(card->DefId);
        card->LoadCardLevel(saved);
        if (wallet != nullptr) wallet->AddedLoadedTurretId(card->DefId);
        platform::Log::Info("loaded card: {0} | {1}", card->DefId, saved);
    }
}

// The way to load the selection at most once. LoadSelectedTurrets appends without looking at what
// is already there, so calling it directly a second time would double the entries.
void TurretsCardManager::EnsureSelectionLoaded() {
    if (!selectionLoaded) LoadSelectedTurrets();
}

// Cuts the saved text at each semicolon and selects the card behind each id. "3;7;" gives the
// pieces "3", "7" and an empty one; the last is normal, since the saved text ends in a semicolon,
// and is only logged. An id that matches no card is dropped.
void TurretsCardManager::LoadSelectedTurrets() {
    // Set before reading, so an empty or unreadable text also counts as loaded and is not tried
    // again.
    selectionLoaded = true;
    const std::string text = LoadGameManager::GetSavedSelectedTurrets();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        const std::string piece =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The range is checked before the cast to int: 3000000000 parses as a 64-bit number but
        // fits no card id, so it is treated like text that cannot be parsed.
        if (std::optional<std::int64_t> id = SavedTime::ParseInt64(piece);
            id && *id >= INT32_MIN && *id <= INT32_MAX) {
            platform::Log::Info("parsed turred id: {0}", *id);
            TurretCard* card = GetTurretCardById(static_cast<int>(*id));
            // Appended as saved, a second card of a type included. A utility card is the one
            // exception: it has no turret, and one bought would stand in no list of turrets in play.
            if (card != nullptr && card->type == TurretCardType::UTILITY)
                platform::Log::Warning(
                    "saved selection \"{0}\": card {1} is a utility card and is not selected", text,
                    card->DefId);
            else if (card != nullptr)
                selectedCards.push_back(card);
        } else {
            platform::Log::Info("couldn't parse {0}", piece);
        }
        // Tested after the piece is handled, so the text behind the last semicolon is still looked
        // at.
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Each id is followed by a semicolon, the last one included: cards 3 and 7 give "3;7;".
// LoadSelectedTurrets expects this form, and the order is the order of selection.
std::string TurretsCardManager::GetSelectedTurretIdsForSave() const {
    std::string text;
    for (const TurretCard* card : selectedCards) {
        text += std::to_string(card->DefId);
        text += ';';
    }
    platform::Log::Info("selected turred ids: {0}", text);
    return text;
}

// The sprite tag puts an icon in front of the number, so 250 reads "<sprite=2>250". Without a
// label nothing happens.
void TurretsCardManager::UpdatePremiumCurrency(int amount) {
    if (platform::Text* label = premiumCurrencyText.Get())
        label->SetText(fmt::format("<sprite=2>{0}", amount));
}

void TurretsCardManager::UpdateSoftCurrency(int amount) {
    if (platform::Text* label = softCurrencyText.Get()) label->SetText(fmt::format("<sprite=1>{0}", amount));
}

// Without a template no views are made, but the selection and the levels work as before.
void TurretsCardManager::CreateCards() {
    if (turretCardTemplate == nullptr) return;
    CreateCardsOfType(utilityCards, utilityCardsWrapper.Get());
    CreateCardsOfType(singleTargetTurrets, singleCardsWrapper.Get());
    CreateCardsOfType(splashTurrets, splashCardsWrapper.Get());
    CreateCardsOfType(freezeTurrets, freezeCardsWrapper.Get());
    CreateCardsOfType(damageOverTimeTurrets, damageOverTimeCardsWrapper.Get());
}

void TurretsCardManager::CreateCardsOfType(const std::vector<TurretCard*>& cards,
                                           platform::GameObject* wrapper) {
    // Tested before the container, so a type without cards may lack one without a warning.
    if (cards.empty()) return;
    if (wrapper == nullptr) {
        platform::Log::Warning(
            "{0}: a card list has no container on the card screen; its cards are not shown",
            GetGameObject()->Path());
        return;
    }
    // The card view is reached by reflection: a template without one still shows its cards as
    // drawn, and the collection does not depend on the card screen's classes.
    static const rttr::type viewType = rttr::type::get_by_name("TurretCardGUI");
    for (TurretCard* card : cards) {
        if (card == nullptr) continue;
        // The view is created under the container first; if it turns out to have no card component
        // it stays there as drawn.
        platform::GameObject* view = platform::Instantiate(turretCardTemplate, wrapper);
        if (view == nullptr || !viewType.is_valid()) continue;
        if (platform::Component* gui = view->GetComponent(viewType)) {
            const rttr::method setup = viewType.get_method("SetTurretCard");
            // The invoke result is the only sign of failure: RTTR returns an invalid variant when
            // the call cannot be made, for example because the argument type does not match, and a
            // valid one even for a method returning void.
            if (!setup.is_valid() || !setup.invoke(rttr::instance(gui), card).is_valid())
                platform::Log::Warning("{0}: TurretCardGUI.SetTurretCard could not be called with card {1}",
                                       view->Path(), card->DefId);
        }
    }
}

} // namespace game
