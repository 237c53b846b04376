#pragma once
// Scene singleton: the player's card collection. Holds every turret and utility card grouped by
// type, the selection the merge area builds from (at most one card per turret type, never a
// utility card), levels cards up against copies and soft currency, swaps the selected card of a
// type (rebuilding that type's turrets in play), fills the card screen and restores levels and
// selection from the saved game.
//
// A card whose level is 1, with no copies and whose id is not the starter card's, has not been
// found yet; every other card is owned.

#include "game/battle/TurretCard.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace game {

// Carries the id of the card that levelled up.
using OnCardLevelUpDelegate = platform::Event<int>;

class TurretsCardManager : public platform::Component {
public:
    TurretsCardManager() {}
    static inline TurretsCardManager* instance = nullptr;

    std::vector<TurretCard*> singleTargetTurrets;
    std::vector<TurretCard*> splashTurrets;
    std::vector<TurretCard*> freezeTurrets;
    std::vector<TurretCard*> damageOverTimeTurrets;
    std::vector<TurretCard*> utilityCards;
    // Single-target, splash, freeze, damage-over-time, then utility cards; built when created.
    std::vector<TurretCard*> allCards;
    std::vector<TurretCard*> selectedCards;
    OnCardLevelUpDelegate OnCardLevelUp;
    // The card view made once per card on the card screen; none means no card screen yet.
    const platform::Template* turretCardTemplate = nullptr;
    platform::Ref<platform::GameObject> utilityCardsWrapper;
    platform::Ref<platform::GameObject> singleCardsWrapper;
    platform::Ref<platform::GameObject> splashCardsWrapper;
    platform::Ref<platform::GameObject> freezeCardsWrapper;
    platform::Ref<platform::GameObject> damageOverTimeCardsWrapper;
    platform::Ref<platform::Text> softCurrencyText;
    platform::Ref<platform::Text> premiumCurrencyText;

    std::vector<TurretCard*>& GetAllCards() { return allCards; }
    // The list of a type, UTILITY included; null for other values.
    std::vector<TurretCard*>* GetTurretsOfType(TurretCardType type);
    // Turret types only; null for UTILITY, other values and an index outside the list.
    TurretCard* GetTurretCard(TurretCardType type, int index);
    TurretCard* GetTurretCardById(int id) const;
    std::vector<TurretCard*> GetCardsByRarity(TurretCardRarity rarity) const;
    std::vector<TurretCard*>& GetSelectedTurretCards() { return selectedCards; }
    bool HasSelectedTurretOfType(const TurretCard* card) const;
    bool IsCardIdSelected(int cardId) const;
    // Not found yet: level 1, no copies, not the starter card.
    bool IsCardOwned(const TurretCard* card) const;
    // The saved game keeps levels up to this one; a level past it would be lost on the next load.
    static constexpr int MAX_CARD_LEVEL = 10'000;
    static bool IsMaxLevel(const TurretCard* card) {
        return card != nullptr && card->cardLevel >= MAX_CARD_LEVEL;
    }

    // Appends the card unless its type has a selected card already.
    void AddTurretAsSelected(TurretCard* card);
    // Makes the card the selected one of its type and rebuilds that type's turrets in play.
    void ChangeSelectedTower(TurretCard* card);
    void ApplyNewTowerToAllNodesOfType(TurretCard* newTurretCard);

    void LevelUpCardById(int cardIndex);
    // Spends the copies and soft currency the next level costs, then levels the card up; nothing
    // changes when either is short.
    void LevelUpCard(TurretCard* card);

    void LoadSavedCardLevels();
    void LoadSelectedTurrets();
    // Loads the saved selection unless it is loaded already: the wallet calls it before it
    // applies the saved copies, whichever of the two starts first.
    void EnsureSelectionLoaded();
    std::string GetSelectedTurretIdsForSave() const;

    void UpdatePremiumCurrency(int amount);
    void UpdateSoftCurrency(int amount);
    void CreateCards();

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildAllCards();
    void CreateCardsOfType(const std::vector<TurretCard*>& cards, platform::GameObject* wrapper);

    bool selectionLoaded = false;
};

} // namespace game
