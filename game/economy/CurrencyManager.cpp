/*
 * Holds the player's balances and card copies and announces changes through events. Start hooks up
 * the gold label and then adds the saved amounts; cards must be registered through
 * AddedLoadedTurretId by then, as only registered ids have a count to load. Opening a chest draws
 * the rewards, credits them and shows them, in that order. Card copies go through
 * ModifyCardCurrency, which may also select a new card.
 */
#include "game/economy/CurrencyManager.h"

#include "game/battle/TurretCard.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/MyUtils.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneSingleton.h"
#include "platform/reflect/EnumName.h"
#include "platform/services/PopupService.h"

#include <rttr/type>

namespace game {

void CurrencyManager::Awake() {
    platform::ClaimSceneSingleton(instance, this);
}

// The subscription comes first because loading the gold raises OnGoldChange, and that event is
// what writes the label at the start.
void CurrencyManager::Start() {
    OnGoldChange.Subscribe(this, [this](int amount) { UpdateGameGold(amount); });
    LoadSavedCurrencies();
}

void CurrencyManager::OnDestroy() {
    platform::ReleaseSceneSingleton(instance, this);
}

// Looks up without inserting, so asking for an unknown id gives 0 and does not register it.
int CurrencyManager::GetCardCurrency(int cardIndex) const {
    auto found = cardCurrencies.find(cardIndex);
    return found != cardCurrencies.end() ? found->second : 0;
}

bool CurrencyManager::HasEnoughCurrency(CurrencyType currency, int amount) const {
    switch (currency) {
    case CurrencyType::PREMIUM:
        return HasPremiumCurrency(amount);
    case CurrencyType::SOFT:
        return HasSoftCurrency(amount);
    case CurrencyType::GOLD:
        return HasGold(amount);
    case CurrencyType::NONE:
        break;
    }
    // NONE cannot be paid with, so even an amount of 0 is refused.
    return false;
}

std::string CurrencyManager::GetCurrencyName(CurrencyType type) {
    switch (type) {
    case CurrencyType::PREMIUM:
        return "Gems";
    case CurrencyType::SOFT:
        return "Nails";
    case CurrencyType::GOLD:
        return "Gold";
    case CurrencyType::NONE:
        break;
    }
    return "";
}

// Takes a signed change but hands the listeners the new total: 50 changed by -20 announces 30. No
// limit is applied here.
void CurrencyManager::ModifyPremiumCurrency(int amount) {
    platform::Log::Info("modifiyng premium currency by {0}", amount);
    premiumCurrency += amount;
    OnPremiumChange.Invoke(premiumCurrency);
}

void CurrencyManager::ModifySoftCurrency(int amount) {
    softCurrecy += amount;
    OnSoftChange.Invoke(softCurrecy);
}

void CurrencyManager::ModifyGold(int amount) {
    gold += amount;
    OnGoldChange.Invoke(gold);
}

void CurrencyManager::ModifyCurrency(CurrencyType currency, int amount) {
    platform::Log::Info("modifing {0} | {1}", platform::EnumName(currency), amount);
    AddCurrency(currency, amount);
}

void CurrencyManager::AddCurrency(CurrencyType type, int amount) {
    switch (type) {
    case CurrencyType::PREMIUM:
        ModifyPremiumCurrency(amount);
        break;
    case CurrencyType::SOFT:
        ModifySoftCurrency(amount);
        break;
    case CurrencyType::GOLD:
        ModifyGold(amount);
        break;
    case CurrencyType::NONE:
        break;
    }
}

void CurrencyManager::ModifyCardCurrency(int cardIndex, int amount) {
    if (amount == 0) return;
    platform::Log::Info("adding card {0} + {1}", cardIndex, amount);
    TurretsCardManager* cards = TurretsCardManager::instance;
    TurretCard* card = cards != nullptr ? cards->GetTurretCardById(cardIndex) : nullptr;
    if (card == nullptr) {
        platform::Log::Warning("adding card {0}: no card of the collection has that id", cardIndex);
        return;
    }
    // Must run before the count changes, because level 1 with a count of 0 is how a first copy is
    // recognized. Gaining 3 copies and then 2 selects the card at the first gain only. Utility
    // cards are not selected this way.
    if (card->cardLevel == 1 && GetCardCurrency(cardIndex) == 0 && card->type != TurretCardType::UTILITY)
        cards->AddTurretAsSelected(card);
    // Only a registered id has a count to change; nothing is inserted here.
    if (auto found = cardCurrencies.find(cardIndex); found != cardCurrencies.end()) found->second += amount;
    // Listeners get the id rather than the count; GetCardCurrency already includes the change.
    OnCardCurrencyChange.Invoke(cardIndex);
}

// emplace leaves an existing entry alone, so registering an id again gives a warning but keeps its
// copies.
void CurrencyManager::AddedLoadedTurretId(int cardId) {
    if (!cardCurrencies.emplace(cardId, 0).second)
        platform::Log::Warning("card id {0} is registered twice: card ids must be unique", cardId);
}

void CurrencyManager::AddCurrency() {
    ModifyPremiumCurrency(1);
    ModifySoftCurrency(1);
    ModifyGold(100);
    // Draws an id from 1 to 19, as the upper end is left out; an id without a card ends in the
    // warning of ModifyCardCurrency.
    ModifyCardCurrency(platform::Random::Range(1, 20), 1);
}

void CurrencyManager::RewardPlayer(const std::vector<RewardData>& rewards) {
    for (const RewardData& reward : rewards) {
        platform::Log::Info("Rewarding player with: {0} | ${1} | ${2}", reward.cardId,
                            platform::EnumName(reward.currencyType), reward.amount);
        // NONE marks a card line; ids below 1 stand for no card and are skipped.
        if (reward.currencyType == CurrencyType::NONE) {
            if (reward.cardId < 1) continue;
            ModifyCardCurrency(reward.cardId, reward.amount);
            // Raised once the copies are in, so a listener that asks for the count gets the new
            // one.
            OnNewCards.Invoke(reward.cardId);
        } else {
            AddCurrency(reward.currencyType, reward.amount);
        }
    }
}

std::vector<RewardData> CurrencyManager::CreateRewardsScreen(const ChestScriptable* chest) {
    if (chest == nullptr) {
        platform::Log::Warning("opening a chest: no chest given");
        return {};
    }
    std::vector<RewardData> rewards = chest->CreateRewards();
    // Crediting comes before showing, so ShowRewardsPopup can return early at no cost to the
    // player.
    RewardPlayer(rewards);
    ShowRewardsPopup(rewards, chest->chestImage);
    return rewards;
}

void CurrencyManager::ShowRewardsPopup(const std::vector<RewardData>& rewards,
                                       const std::string& chestImage) {
    platform::PopupService* popups = platform::PopupService::instance;
    if (popups == nullptr) return;
    bool hasTemplate = false;
    for (const platform::Template* t : popups->popupTemplates)
        if (t != nullptr && t->Name() == REWARDS_POPUP) hasTemplate = true;
    // The rewards are credited already; a scene without the popup simply shows nothing.
    if (!hasTemplate) return;
    platform::Popup* popup = popups->GetPopup(REWARDS_POPUP);
    if (popup == nullptr) return;
    // The popup's own view fills itself from the rewards when the scene carries one.
    static const rttr::type viewType = rttr::type::get_by_name("RewardsPopup");
    // The type is looked up by name, once, so this code needs no header of the view. If the name
    // is not registered, viewType is invalid and the popup is shown without being filled.
    if (viewType.is_valid()) {
        if (platform::Component* view = popup->GetGameObject()->GetComponent(viewType)) {
            const rttr::method setup = viewType.get_method("SetupRewardsPopup");
            // invoke returns an invalid variant when the arguments do not fit the registered
            // signature, while a void method that ran returns a valid one, so validity alone tells
            // a failed call.
            if (!setup.is_valid() || !setup.invoke(rttr::instance(view), rewards, chestImage).is_valid())
                platform::Log::Warning(
                    "{0}: RewardsPopup.SetupRewardsPopup could not be called with the rewards",
                    popup->GetGameObject()->Path());
        }
    }
    // Comes after the view is filled, so the rewards are in place when the popup is activated.
    popup->GetGameObject()->SetActive(true);
    popup->Show();
}

void CurrencyManager::UpdateGameGold(int amount) {
    if (platform::Text* label = gameGoldAmountText.Get()) {
        std::string text = "<sprite=0>";
        text += MyUtils::FormatNumber(amount, false);
        label->SetText(text);
    }
}

// The saved amounts are added, not assigned, so a second run would count them twice. Card levels
// load before the copies because ModifyCardCurrency reads cardLevel: a card without its saved
// level could pass for a new one and be selected.
void CurrencyManager::LoadSavedCurrencies() {
    LoadPremiumCurrency();
    LoadSoftCurrency();
    LoadGold();
    TurretsCardManager* cards = TurretsCardManager::instance;
    if (cards != nullptr) {
        cards->LoadSavedCardLevels();
        // The saved selection must be in before the copies: applying copies first would let a
        // level-1 card auto-select itself beside the saved card of its type.
        cards->EnsureSelectionLoaded();
    } else {
        platform::Log::Warning(
            "loading saved currencies: no TurretsCardManager in the scene, card copies not loaded");
    }
    LoadSavedCardsCount();
    // Set once the steps above are over, also when no TurretsCardManager was found.
    loaded = true;
}

void CurrencyManager::LoadPremiumCurrency() {
    const int saved = LoadGameManager::GetSavedPremiumCurrency();
    platform::Log::Info("loaded premium currency {0}", saved);
    ModifyPremiumCurrency(saved);
}

void CurrencyManager::LoadSoftCurrency() {
    const int saved = LoadGameManager::GetSavedSoftCurrency();
    platform::Log::Info("loaded soft currency {0}", saved);
    softCurrecy += saved;
    OnSoftChange.Invoke(softCurrecy);
}

void CurrencyManager::LoadGold() {
    const int saved = LoadGameManager::GetSavedGoldCurrency();
    platform::Log::Info("loaded gold currency {0}", saved);
    gold += saved;
    OnGoldChange.Invoke(gold);
}

void CurrencyManager::LoadSavedCardsCount() {
    platform::Log::Info("loading saved cards ocunt: {0}", cardCurrencies.size());
    // A snapshot: applying copies may raise events whose listeners touch the map.
    std::vector<std::pair<int, int>> saved;
    saved.reserve(cardCurrencies.size());
    // Only ids already in the map are asked for; a card registered later does not get its saved
    // copies from this run.
    for (const auto& entry : cardCurrencies)
        saved.emplace_back(entry.first, LoadGameManager::GetSavedCardCount(entry.first));
    // A saved count of 0 is dropped by ModifyCardCurrency, so a card without copies raises no
    // event and is not selected.
    for (const auto& [id, copies] : saved)
        ModifyCardCurrency(id, copies);
}

} // namespace game
