/*
 * Fills the information popup of one turret card and answers its select, upgrade and close
 * buttons. SetupTurretInfoCard keeps the card and the two actions, then builds the stat cells, the
 * copies bar and the buttons. That order matters, because the bar step works out hasEnoughCards,
 * which the upgrade button needs. After a press has run its action, Redraw repeats the same steps
 * from the card, so a new level or selection appears without any event.
 */
#include "game/cards/TurretInfoPopup.h"

#include "game/battle/TurretCard.h"
#include "game/cards/CardUpgradeFeedback.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/Popup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

namespace game {

using namespace platform;

void TurretInfoPopup::Awake() {
    if (Button* button = selectButton.Get()) button->onClick.Subscribe(this, [this] { PressSelect(); });
    if (Button* button = upgradeButton.Get()) {
        button->onClick.Subscribe(this, [this] { PressUpgrade(); });
        upgradeLook.Remember(button);
    }
    if (Button* button = closeButton.Get()) button->onClick.Subscribe(this, [this] { Close(); });
}

void TurretInfoPopup::SetupTurretInfoCard(TurretCard* turretCard, CardAction selectCardAction,
                                          CardAction upgradeCardAction) {
    // A null card leaves the popup with the card, texts and actions it had before.
    if (turretCard == nullptr) {
        Log::Warning("{0}: no card to show", GetGameObject()->Path());
        return;
    }
    card = turretCard;
    if (Image* back = backgroundImage.Get()) back->sprite = turretCard->cardBackround;
    if (Text* name = turretName.Get()) name->SetText(turretCard->turretName);
    if (Image* picture = turretImage.Get()) picture->sprite = turretCard->turretImage;
    CreateGrid(turretCard);
    CreateProgressBar(turretCard);
    SetupButtons(turretCard, std::move(selectCardAction), std::move(upgradeCardAction));
}

void TurretInfoPopup::CreateGrid(TurretCard* turretCard) {
    GameObject* cells = grid.Get();
    if (cells == nullptr || turretCard == nullptr) return;
    // Redraw comes through here again, so the old cells go first; otherwise each redraw would add
    // four more.
    DestroyChildren(cells->GetTransform());
    // The gain of the next level, not its damage: "+ 52" next to a damage of 45 would read as
    // 97 after the upgrade. A card at its last level has no next one.
    const int gain =
        TurretsCardManager::IsMaxLevel(turretCard) ? -1 : turretCard->GetUpgradeDamageDifference();
    CreateIntGridCell(DAMAGE_STAT, turretCard->GetLevelDamage(turretCard->cardLevel), gain);
    // The -1 marks a stat that shows no gain: IntCellText adds its second part only for values
    // above 0, so a gain of 0 is left out as well.
    CreateIntGridCell(RANGE_STAT, turretCard->cardRange, -1);
    CreateIntGridCell(RATE_OF_FIRE_STAT, turretCard->cardRateOfFire, -1);
    CreateBoolGridCell(SPLASH_STAT, turretCard->hasSplash);
}

std::string TurretInfoPopup::IntCellText(const std::string& statType, int currentStat, int upgradedStatDiff) {
    // With a stat of 45 and a gain of 7 the cell ends in "45 + 7", the gain wrapped in a green
    // colour tag. Without a gain only the stat and a trailing space remain.
    const std::string extra = upgradedStatDiff > 0
                                  ? "<color=#43FF39>+ " + std::to_string(upgradedStatDiff) + "</color>"
                                  : std::string();
    return fmt::format("{0}: {1} {2}", statType, currentStat, extra);
}

GameObject* TurretInfoPopup::CreateIntGridCell(const std::string& statType, int currentStat,
                                               int upgradedStatDiff) {
    return CreateCell(IntCellText(statType, currentStat, upgradedStatDiff));
}

GameObject* TurretInfoPopup::CreateBoolGridCell(const std::string& statType, bool currentStat) {
    return CreateCell(statType + ": " + (currentStat ? "Yes" : "No"));
}

GameObject* TurretInfoPopup::CreateCell(const std::string& text) {
    GameObject* cells = grid.Get();
    if (cells == nullptr) return nullptr;
    // CreateGrid ignores the returned cell, so a missing template costs the stats and one warning
    // for each, while the rest of the popup is still filled in.
    if (gridCellTemplate == nullptr) {
        Log::Warning("{0}: no grid cell template; the stat \"{1}\" is not shown", GetGameObject()->Path(),
                     text);
        return nullptr;
    }
    GameObject* cell = Instantiate(gridCellTemplate, cells);
    if (cell == nullptr) return nullptr;
    if (Text* label = cell->GetComponent<Text>())
        label->SetText(text);
    else
        Log::Warning("{0}: the grid cell template {1} has no text label", GetGameObject()->Path(),
                     gridCellTemplate->Path());
    return cell;
}

void TurretInfoPopup::CreateProgressBar(TurretCard* turretCard) {
    if (turretCard == nullptr) return;
    const CurrencyManager* wallet = CurrencyManager::instance;
    const int copies = wallet != nullptr ? wallet->GetCardCurrency(turretCard->DefId) : 0;
    const int needed = turretCard->GetLevelUpCardAmount();
    const bool maxLevel = TurretsCardManager::IsMaxLevel(turretCard);
    // With 3 copies of 4 needed the fill is 0.75 and the label "3/4". The last level is tested
    // first, so there neither the fill nor the flag below divides by the needed amount.
    if (Image* fill = progressBarForeground.Get())
        fill->SetFillAmount(maxLevel ? 1.0f : static_cast<float>(copies) / static_cast<float>(needed));
    if (Text* label = progressBarText.Get())
        label->SetText(maxLevel ? std::string("Max") : fmt::format("{0}/{1}", copies, needed));
    // Read by SetupUpgradeButton and PressUpgrade, so this must be current before the button is
    // set up. It is false at the last level, however many copies are held.
    hasEnoughCards = !maxLevel && static_cast<float>(copies) / static_cast<float>(needed) >= 1.0f;
    if (GameObject* icon = upgradeIcon.Get()) icon->SetActive(hasEnoughCards);
}

void TurretInfoPopup::SetupButtons(TurretCard* turretCard, CardAction selectCardAction,
                                   CardAction upgradeCardAction) {
    if (turretCard == nullptr) return;
    SetupSelectButton(turretCard->DefId, std::move(selectCardAction));
    SetupUpgradeButton(turretCard->GetNeededSoftCurrencyToUpgrade(), std::move(upgradeCardAction));
}

void TurretInfoPopup::SetupSelectButton(int cardId, CardAction selectCardAction) {
    selectAction = std::move(selectCardAction);
    // Without a card manager the card counts as not selected and the button stays pressable, but
    // PressSelect then does nothing.
    const TurretsCardManager* cards = TurretsCardManager::instance;
    const bool selected = cards != nullptr && cards->IsCardIdSelected(cardId);
    if (Button* button = selectButton.Get()) button->interactable = !selected;
    if (Text* label = selectButtonText.Get()) label->SetText(selected ? "Selected" : "Select");
}

void TurretInfoPopup::SetupUpgradeButton(int neededSoftCurrency, CardAction upgradeCardAction) {
    upgradeAction = std::move(upgradeCardAction);
    // The result is kept because PressUpgrade uses it to choose between running the action and
    // naming the reason for a refusal.
    canUpgrade = upgradeLook.Setup(upgradeButton.Get(), upgradeButtonText.Get(), neededSoftCurrency,
                                   hasEnoughCards, unavailableSprite);
}

void TurretInfoPopup::PressSelect() {
    const TurretsCardManager* cards = TurretsCardManager::instance;
    if (card == nullptr || cards == nullptr) return;
    // The button is only disabled for a selected card, so ownership has to be tested at the press.
    if (!cards->IsCardOwned(card)) {
        CardUpgradeFeedback::Show(CardUpgradeFeedback::NOT_FOUND_TEXT);
        return;
    }
    if (cards->IsCardIdSelected(card->DefId)) return;
    if (selectAction) selectAction();
    Redraw();
}

void TurretInfoPopup::PressUpgrade() {
    if (card == nullptr) return;
    // Taken before the action runs, so nothing it sets off can change whether the popup is
    // redrawn. A refused press runs no action, so there is nothing new to draw.
    const bool pressable = canUpgrade;
    CardUpgradeFeedback::PressUpgrade(card, pressable, hasEnoughCards, upgradeAction);
    if (pressable) Redraw();
}

void TurretInfoPopup::Redraw() {
    if (card == nullptr) return;
    CreateGrid(card);
    CreateProgressBar(card);
    // Each action is moved into a by-value parameter and from there back into its own field, so it
    // survives repeated redraws. PressUpgrade lends upgradeAction by reference, so Redraw may run
    // only after that call has returned.
    SetupSelectButton(card->DefId, std::move(selectAction));
    SetupUpgradeButton(card->GetNeededSoftCurrencyToUpgrade(), std::move(upgradeAction));
}

void TurretInfoPopup::Close() {
    // Without a Popup component to do the closing, the object is destroyed directly.
    if (Popup* popup = GetComponent<Popup>())
        popup->Close();
    else
        Destroy(GetGameObject());
}

void TurretInfoPopup::DestroyChildren(Transform* transform) {
    if (transform == nullptr) return;
    // The children are listed first, so that switching off and destroying them does not happen
    // while walking the parent's own list. The pointers are only borrowed; the parent owns the
    // objects.
    std::vector<GameObject*> children;
    for (const std::unique_ptr<GameObject>& child : transform->GetGameObject()->Children())
        children.push_back(child.get());
    // Destroyed at the end of the frame, so switched off now: the layout of the cells made in
    // this frame must not count the old ones.
    for (GameObject* child : children) {
        child->SetActive(false);
        Destroy(child);
    }
}

} // namespace game
