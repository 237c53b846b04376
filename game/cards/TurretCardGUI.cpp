/*
 * Draws one card of the collection and keeps the drawing current. SetTurretCard stores the card
 * and redraws it; later level-up and copy events carry a card id, and only a view showing that id
 * redraws. A redraw reads level and copies again and ends in either the locked or the unlocked
 * look, which work on the same widgets. A tap on the info button goes to ShowCardInfo, which picks
 * the popup and gives it callbacks into the card manager.
 */
#include "game/cards/TurretCardGUI.h"

#include "game/battle/TurretCard.h"
#include "game/cards/TurretInfoPopup.h"
#include "game/cards/UtilityInfoPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

using namespace platform;

namespace {

// Switches the object that holds the label, not just its text; an unset reference is skipped.
void ShowObject(const Ref<Text>& label, bool shown) {
    if (Text* text = label.Get()) text->GetGameObject()->SetActive(shown);
}

} // namespace

void TurretCardGUI::Awake() {
    RememberStarLook();
    if (Button* button = infoButton.Get()) button->onClick.Subscribe(this, [this] { ShowCardInfo(); });
}

void TurretCardGUI::Start() {
    // Both managers must exist by the time Start runs, as these two subscriptions are not tried
    // again later.
    if (TurretsCardManager* cards = TurretsCardManager::instance)
        cards->OnCardLevelUp.Subscribe(this, [this](int cardId) { RefreshCardGUI(cardId); });
    if (CurrencyManager* wallet = CurrencyManager::instance)
        wallet->OnNewCards.Subscribe(this, [this](int cardId) { ShowNewsStar(cardId); });
}

// The star's own look, to come back to when a locked card is found.
void TurretCardGUI::RememberStarLook() {
    // Only the first look counts: a later call could find the grey left by ApplyLockedState and
    // keep it as the star's own. Without a star image the flag stays false, so the next call tries
    // again.
    if (starLookKnown) return;
    if (const Image* star = cardlevelStarImage.Get()) {
        starColor = star->color;
        starSprite = star->sprite;
        starLookKnown = true;
    }
}

void TurretCardGUI::SetTurretCard(TurretCard* card) {
    // The collection hands the card over right after instantiating, and may hand over another
    // one later: the wallet subscription is made once.
    if (!walletSubscribed)
        if (CurrencyManager* wallet = CurrencyManager::instance) {
            wallet->OnCardCurrencyChange.Subscribe(this, [this](int cardId) { RefreshCardGUI(cardId); });
            // Set only when a wallet was there, so a card handed over without one leaves the next
            // call to subscribe.
            walletSubscribed = true;
        }
    turretCard = card;
    SetupCardGUI();
}

bool TurretCardGUI::IsLocked() const {
    const TurretsCardManager* cards = TurretsCardManager::instance;
    if (turretCard == nullptr) return true;
    if (cards != nullptr) return !cards->IsCardOwned(turretCard);
    // Without a card manager, ownership is worked out from the wallet: no copies and still level 1
    // means not found, unless it is the starter card. A card at level 2 with 0 copies counts as
    // owned.
    const CurrencyManager* wallet = CurrencyManager::instance;
    const int copies = wallet != nullptr ? wallet->GetCardCurrency(turretCard->DefId) : 0;
    return copies == 0 && turretCard->cardLevel == 1 && turretCard->DefId != TurretCard::STARTER_CARD_ID;
}

void TurretCardGUI::SetupCardGUI() {
    TurretCard* card = turretCard;
    if (card == nullptr) return;
    const int level = card->cardLevel;
    const CurrencyManager* wallet = CurrencyManager::instance;
    cardOwning = wallet != nullptr ? wallet->GetCardCurrency(card->DefId) : 0;

    if (Text* name = cardNameText.Get()) name->SetText(card->turretName);
    if (Image* nameBack = cardNameBackgroundImage.Get()) nameBack->sprite = card->cardNameBackground;
    if (Image* back = cardBackgroundImage.Get()) back->sprite = card->cardBackround;
    if (Image* picture = turretImage.Get()) picture->sprite = card->turretImage;

    // The bar stays on for a locked card too; ApplyLockedState hides only its text.
    if (GameObject* bar = progressBar.Get()) bar->SetActive(true);
    const bool maxLevel = TurretsCardManager::IsMaxLevel(card);
    // The next level takes one copy more than the current level number: at level 3 with 2 copies
    // the label reads "2 / 4" and the fill is 0.5. The casts keep the division from rounding down
    // to 0.
    const int needed = level + 1;
    if (Text* progress = progressText.Get())
        progress->SetText(maxLevel ? std::string(MAX_LEVEL_TEXT)
                                   : fmt::format("{0} / {1}", cardOwning, needed));
    if (Image* fill = progressBarFill.Get())
        fill->SetFillAmount(maxLevel ? 1.0f : static_cast<float>(cardOwning) / static_cast<float>(needed));

    if (IsLocked())
        ApplyLockedState();
    else
        ApplyUnlockedState();
}

void TurretCardGUI::RefreshCardGUI(int cardIndex) {
    if (turretCard != nullptr && turretCard->DefId == cardIndex) SetupCardGUI();
}

void TurretCardGUI::ApplyLockedState() {
    // The card may be handed over before Awake has run, so the star's look is saved here as well,
    // before the tint below replaces it.
    RememberStarLook();
    if (Image* picture = turretImage.Get()) picture->color = lockedColor;
    ShowObject(cardNameText, false);
    if (Image* star = cardlevelStarImage.Get()) {
        // A grey material without a sprite changes only the star's colour; with no material the
        // star takes the same tint as the picture.
        if (const Material* grey = greyScaleMaterial) {
            star->color = grey->color;
            if (!grey->sprite.empty()) star->sprite = grey->sprite;
        } else {
            star->color = lockedColor;
        }
    }
    ShowObject(cardLevelText, false);
    ShowObject(progressText, false);
    if (GameObject* lock = lockedIcon.Get()) lock->SetActive(true);
}

// Has to undo each change ApplyLockedState makes, since the same view may have been drawn locked
// before. A new widget touched there needs its counterpart here.
void TurretCardGUI::ApplyUnlockedState() {
    if (Image* picture = turretImage.Get()) picture->color = Color::White();
    if (Image* star = cardlevelStarImage.Get(); star != nullptr && starLookKnown) {
        star->color = starColor;
        star->sprite = starSprite;
    }
    if (Text* level = cardLevelText.Get()) level->SetText(fmt::format("{0}", turretCard->cardLevel));
    ShowObject(cardLevelText, true);
    ShowObject(cardNameText, true);
    ShowObject(progressText, true);
    if (GameObject* lock = lockedIcon.Get()) lock->SetActive(false);
}

void TurretCardGUI::ShowCardInfo() {
    TurretCard* card = turretCard;
    if (card == nullptr) return;
    // The starter card is always owned; its marker stays, as it is never brought by a chest first.
    if (card->DefId == TurretCard::STARTER_CARD_ID) {
        CreateTurretCardInfoPopup();
        return;
    }
    if (IsLocked()) return;
    if (card->type == TurretCardType::UTILITY)
        CreateUtilityCardInfoPopup();
    else
        CreateTurretCardInfoPopup();
    // The tap itself clears the marker, whether or not a popup came up.
    if (GameObject* star = newsStar.Get()) star->SetActive(false);
}

void TurretCardGUI::CreateTurretCardInfoPopup() {
    PopupService* popups = PopupService::instance;
    if (popups == nullptr || turretCard == nullptr) {
        Log::Warning("{0}: no popup service to show card {1} in", GetGameObject()->Path(),
                     turretCard != nullptr ? turretCard->DefId : 0);
        return;
    }
    Popup* popup = popups->GetPopup(TURRET_INFO_POPUP);
    if (popup == nullptr) return;
    TurretInfoPopup* info = popup->GetComponent<TurretInfoPopup>();
    if (info == nullptr) {
        Log::Warning("popup \"{0}\" has no TurretInfoPopup", TURRET_INFO_POPUP);
        // The popup object has already been handed over and would be left behind unshown, so it is
        // removed here.
        Destroy(popup->GetGameObject());
        return;
    }
    // The callbacks hold the card itself and not this view, so they keep acting on the card shown
    // in the popup even if the view is given another one or goes away. The manager is looked up at
    // the press, not now.
    TurretCard* card = turretCard;
    info->SetupTurretInfoCard(
        card,
        [card] {
            if (TurretsCardManager* cards = TurretsCardManager::instance) cards->ChangeSelectedTower(card);
        },
        [card] {
            if (TurretsCardManager* cards = TurretsCardManager::instance) cards->LevelUpCard(card);
        });
    popup->Show(); // activates it
}

// Follows the same steps as the turret popup but passes only a level-up callback, as this popup
// gets no select action.
void TurretCardGUI::CreateUtilityCardInfoPopup() {
    PopupService* popups = PopupService::instance;
    if (popups == nullptr || turretCard == nullptr) {
        Log::Warning("{0}: no popup service to show card {1} in", GetGameObject()->Path(),
                     turretCard != nullptr ? turretCard->DefId : 0);
        return;
    }
    Popup* popup = popups->GetPopup(UTILITY_INFO_POPUP);
    if (popup == nullptr) return;
    UtilityInfoPopup* info = popup->GetComponent<UtilityInfoPopup>();
    if (info == nullptr) {
        Log::Warning("popup \"{0}\" has no UtilityInfoPopup", UTILITY_INFO_POPUP);
        Destroy(popup->GetGameObject());
        return;
    }
    TurretCard* card = turretCard;
    info->SetupUtilityInfoCard(card, [card] {
        if (TurretsCardManager* cards = TurretsCardManager::instance) cards->LevelUpCard(card);
    });
    popup->Show(); // activates it
}

void TurretCardGUI::ShowNewsStar(int cardId) {
    // Copies of other cards are announced here too, so the id decides. The marker then stays on
    // until ShowCardInfo clears it.
    if (turretCard == nullptr || turretCard->DefId != cardId) return;
    if (GameObject* star = newsStar.Get()) star->SetActive(true);
}

} // namespace game
