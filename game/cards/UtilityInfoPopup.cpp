/*
 * Fills a utility card's popup and brings it up to date after an upgrade. SetupUtilityInfoCard
 * stores the card, then CreateProgressBar works out hasEnoughCards, and only then does
 * SetupUpgradeButton derive canUpgrade from it and the soft currency. Redraw repeats the last two
 * steps in the same order. A press hands both flags and the stored action to CardUpgradeFeedback.
 */
#include "game/cards/UtilityInfoPopup.h"

#include "game/battle/TurretCard.h"
#include "game/cards/CardUpgradeFeedback.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Popup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

using namespace platform;

void UtilityInfoPopup::Awake() {
    if (Button* button = upgradeButton.Get()) {
        button->onClick.Subscribe(this, [this] { PressUpgrade(); });
        // Has no effect when setup came first, which matters because the button may already show
        // the unavailable sprite by then.
        upgradeLook.Remember(button);
    }
    if (Button* button = closeButton.Get()) button->onClick.Subscribe(this, [this] { Close(); });
}

void UtilityInfoPopup::SetupUtilityInfoCard(TurretCard* utilityCard, CardAction upgradeCardAction) {
    if (utilityCard == nullptr) {
        Log::Warning("{0}: no card to show", GetGameObject()->Path());
        return;
    }
    card = utilityCard;
    if (Text* name = cardName.Get()) name->SetText(utilityCard->turretName);
    if (Image* picture = cardImage.Get()) picture->sprite = utilityCard->turretImage;
    if (Text* description = descriptionText.Get()) description->SetText(utilityCard->cardDescription);
    CreateProgressBar(utilityCard);
    SetupButtons(utilityCard, std::move(upgradeCardAction));
}

void UtilityInfoPopup::CreateProgressBar(TurretCard* utilityCard) {
    if (utilityCard == nullptr) return;
    const CurrencyManager* wallet = CurrencyManager::instance;
    const int copies = wallet != nullptr ? wallet->GetCardCurrency(utilityCard->DefId) : 0;
    const int needed = utilityCard->GetLevelUpCardAmount();
    const bool maxLevel = TurretsCardManager::IsMaxLevel(utilityCard);
    // Three copies of four fill 0.75 of the bar and read "3/4"; at the maximum level the division
    // is skipped.
    if (Image* fill = progressBarForeground.Get())
        fill->SetFillAmount(maxLevel ? 1.0f : static_cast<float>(copies) / static_cast<float>(needed));
    if (Text* label = progressBarText.Get())
        label->SetText(maxLevel ? std::string("Max") : fmt::format("{0}/{1}", copies, needed));
    // Five copies of four give 1.25 and pass. The maximum level never passes, which keeps
    // canUpgrade false there as well.
    hasEnoughCards = !maxLevel && static_cast<float>(copies) / static_cast<float>(needed) >= 1.0f;
    if (GameObject* icon = upgradeIcon.Get()) icon->SetActive(hasEnoughCards);
}

void UtilityInfoPopup::SetupButtons(TurretCard* utilityCard, CardAction upgradeCardAction) {
    if (utilityCard == nullptr) return;
    SetupUpgradeButton(utilityCard->GetNeededSoftCurrencyToUpgrade(), std::move(upgradeCardAction));
}

void UtilityInfoPopup::SetupUpgradeButton(int neededSoftCurrency, CardAction upgradeCardAction) {
    upgradeAction = std::move(upgradeCardAction);
    canUpgrade = upgradeLook.Setup(upgradeButton.Get(), upgradeButtonText.Get(), neededSoftCurrency,
                                   hasEnoughCards, unavailableSprite);
}

void UtilityInfoPopup::PressUpgrade() {
    if (card == nullptr) return;
    // Copied before the call, so the redraw follows the state the press was judged by even if
    // canUpgrade changes meanwhile.
    const bool pressable = canUpgrade;
    CardUpgradeFeedback::PressUpgrade(card, pressable, hasEnoughCards, upgradeAction);
    if (pressable) Redraw();
}

void UtilityInfoPopup::Redraw() {
    if (card == nullptr) return;
    CreateProgressBar(card);
    // SetupUpgradeButton takes the action by value and stores it again, so moving the member out
    // still leaves it in place for the next press.
    SetupUpgradeButton(card->GetNeededSoftCurrencyToUpgrade(), std::move(upgradeAction));
}

void UtilityInfoPopup::Close() {
    if (Popup* popup = GetComponent<Popup>())
        popup->Close();
    else
        Destroy(GetGameObject());
}

} // namespace game
