#pragma once
// Scene singleton: the player's wallet. Holds gold (battle money), soft currency ("Nails", for
// card level-ups), premium currency ("Gems", for the shop) and the spare copies of every card.
// Every change goes through here and raises a change event with the new total, so labels,
// buttons and card views follow. It credits opened chests, and on its first frame restores the
// saved balances and copies. It never checks sufficiency: every spender asks a Has* first.

#include "game/economy/ChestScriptable.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/RewardData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Text.h"

#include <map>
#include <string>
#include <vector>

namespace game {

// Carries the new total of a balance.
using CurrecyChange = platform::Event<int>;
// Carries a card id (TurretCard::DefId).
using CardCurrencyChange = platform::Event<int>;

class CurrencyManager : public platform::Component {
public:
    CurrencyManager() {}
    static inline CurrencyManager* instance = nullptr;

    int premiumCurrency = 0;
    int softCurrecy = 0;
    int gold = 0;
    // Copies per card id; one entry per card of the collection, registered while loading.
    std::map<int, int> cardCurrencies;
    platform::Ref<platform::Text> gameGoldAmountText;
    CurrecyChange OnPremiumChange;
    CurrecyChange OnSoftChange;
    CurrecyChange OnGoldChange;
    CardCurrencyChange OnCardCurrencyChange;
    // A chest reward has just delivered copies of this card.
    CardCurrencyChange OnNewCards;

    int GetPremiumCurrency() const { return premiumCurrency; }
    int GetSoftCurrency() const { return softCurrecy; }
    int GetGold() const { return gold; }
    std::map<int, int>& GetCardCurrencies() { return cardCurrencies; }
    int GetCardCurrency(int cardIndex) const;
    bool HasPremiumCurrency(int amount) const { return premiumCurrency >= amount; }
    bool HasSoftCurrency(int amount) const { return softCurrecy >= amount; }
    bool HasGold(int amount) const { return gold >= amount; }
    // False for NONE whatever the amount.
    bool HasEnoughCurrency(CurrencyType currency, int amount) const;
    static std::string GetCurrencyName(CurrencyType type);

    // Signed amounts: negative ones spend.
    void ModifyPremiumCurrency(int amount);
    void ModifySoftCurrency(int amount);
    void ModifyGold(int amount);
    void ModifyCurrency(CurrencyType currency, int amount);
    void AddCurrency(CurrencyType type, int amount);
    // Adds copies; the first copies of a level-1 turret card offer it to the selection.
    void ModifyCardCurrency(int cardIndex, int amount);
    // Registers a card id with 0 copies (the card collection, while loading).
    void AddedLoadedTurretId(int cardId);
    // Development shortcut: a little of everything and one copy of a random card.
    void AddCurrency();

    void RewardPlayer(const std::vector<RewardData>& rewards);
    // Draws the chest's rewards, credits them, then shows them. Crediting comes first, so nothing
    // that happens to the popup can lose a reward. Returns what was credited.
    std::vector<RewardData> CreateRewardsScreen(const ChestScriptable* chest);

    void UpdateGameGold(int amount);

    void LoadSavedCurrencies();
    // Its steps, one per balance, reachable one by one from tools.
    void LoadPremiumCurrency();
    void LoadSoftCurrency();
    void LoadGold();
    void LoadSavedCardsCount();
    // True once the saved balances and copies are in: saving before that would overwrite the
    // saved game with start-up values.
    bool HasLoaded() const { return loaded; }

    static constexpr const char* REWARDS_POPUP = "RewardsPopup";

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowRewardsPopup(const std::vector<RewardData>& rewards, const std::string& chestImage);

    bool loaded = false;
};

} // namespace game
