/*
 * Runs one entry of the shop, which a Setup method turns into a special offer, a chest, a premium
 * pack or a soft currency pack. Setup shows the matching view, fills it and binds its buttons;
 * paid buttons check the wallet, charge it and grant. Ad-claimable entries share one countdown,
 * adCooldown: it is restored from the save at setup, lowered in Update, checked both before a
 * video is requested and when its reward arrives, and restarted by the grant. Update also redraws
 * the ad button, and SaveAdCooldown stores what is left under shopItemName.
 */
#include "game/shop/ShopItem.h"

#include "game/AdManager.h"
#include "game/Constants.h"
#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/economy/ChestScriptable.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/economy/MyUtils.h"
#include "game/economy/SaveGameManager.h"
#include "game/economy/SavedTime.h"
#include "game/shop/ChestInfoPopup.h"
#include "game/shop/PremiumCurrencyScriptable.h"
#include "game/shop/ShopScreenManager.h"
#include "game/shop/SoftCurrencyScriptable.h"
#include "game/shop/OfferScriptable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/PopupService.h"

#include <cmath>

using platform::Button;
using platform::Log;
using platform::Text;

namespace game {

namespace {

// Drops earlier handlers before adding the new one, so setting an item up twice does not make one
// press buy twice.
void Bind(Button* button, std::function<void()> action) {
    if (button == nullptr) return;
    button->onClick.Clear();
    if (action) button->onClick.Subscribe(std::move(action));
}

void SetLabel(Text* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void SetSprite(platform::Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

// Compares the object's own flag, not its state in the hierarchy: under a hidden parent a label
// that is switched on would otherwise look hidden and be switched again.
void ShowLabel(Text* label, bool shown) {
    if (label != nullptr && label->GetGameObject()->ActiveSelf() != shown)
        label->GetGameObject()->SetActive(shown);
}

// The rich-text sprite of a currency's icon in price labels.
int CurrencySprite(CurrencyType type) {
    // PREMIUM has no case of its own and falls to the default with every other value. Together
    // with PriceTag, a soft price of 50 becomes "<sprite=1>50".
    switch (type) {
    case CurrencyType::GOLD:
        return 0;
    case CurrencyType::SOFT:
        return 1;
    default:
        return 2;
    }
}

// An unset or expired reference counts as inactive.
bool ActiveInHierarchy(const platform::Ref<platform::GameObject>& object) {
    const platform::GameObject* o = object.Get();
    return o != nullptr && o->ActiveInHierarchy();
}

// The chosen view is recognised by address, so the argument must be the item's own field. A copy
// of the reference would match none of the four and hide them all.
void Activate(const platform::Ref<platform::GameObject>& chosen, const ShopItem& item) {
    for (const platform::Ref<platform::GameObject>* view :
         {&item.specialOfferObject, &item.chestObject, &item.premiumCurrencyObject, &item.softCurrencyObject})
        if (platform::GameObject* o = view->Get()) o->SetActive(view == &chosen);
}

} // namespace

std::string ShopItem::PriceTag(int currencySprite, int amount) {
    std::string text = "<sprite=";
    text += std::to_string(currencySprite);
    text += '>';
    text += std::to_string(amount);
    return text;
}

// The button's targetGraphic is preferred, and the image on the button's own object is the
// fallback.
void ShopItem::SetButtonSprite(Button* button, const std::string& sprite) {
    if (button == nullptr) return;
    platform::Image* image = button->targetGraphic.Get();
    if (image == nullptr) image = button->GetGameObject()->GetComponent<platform::Image>();
    SetSprite(image, sprite);
}

// The handlers keep plain pointers to the offer and its chest, so both assets must outlive the
// item. canObtainViaAd is not set here, so an item set up only as an offer is left alone by
// Update's button refresh.
void ShopItem::SetupSpecialOffer(SpecialOfferScriptable* specialOffer) {
    if (specialOffer == nullptr || specialOffer->chest == nullptr) {
        Log::Warning("{0}: a special offer without a chest cannot be set up", GetGameObject()->Path());
        return;
    }
    ChestScriptable* chest = specialOffer->chest;
    shopItemName = chest->chestName;
    shopItemsSpecialOffer = specialOffer;
    Activate(specialOfferObject, *this);
    SetSprite(specialOfferBackground.Get(), specialOffer->specialOfferBackground);
    SetSprite(specialOfferImage.Get(), chest->chestImage);
    SetSprite(specialOfferNameBackground.Get(), chest->chestNameBackground);
    Bind(buySpecialOfferButton.Get(), [this, chest] { BuyChestAction(chest); });
    Bind(specialOfferInfoButton.Get(), [this, specialOffer] { ShowSpecialOfferChestInfo(specialOffer); });
}

void ShopItem::SetupChest(ChestScriptable* chest) {
    if (chest == nullptr) return;
    // Set before SetupObtainChestButton, because the saved cooldown is looked up under this name.
    shopItemName = chest->chestName;
    Activate(chestObject, *this);
    SetSprite(chestImage.Get(), chest->chestImage);
    SetSprite(chestNameBackground.Get(), chest->chestNameBackground);
    // The price shows the currency the chest is paid in.
    SetLabel(buyChestButtonText.Get(), PriceTag(CurrencySprite(chest->currencyType), chest->cost));
    Bind(chestInfoButton.Get(), [this, chest] { ShowChestInfo(chest); });
    SetSprite(cardBg.Get(), chest->chestCardBg);
    // Comes after the price label is filled, since the ad variant hides that label again.
    SetupObtainChestButton(chest);
}

// Dereferences the chest without a check; SetupChest has already turned null away.
void ShopItem::SetupObtainChestButton(ChestScriptable* chest) {
    if (!chest->obtainViaAd) {
        // The template's buy button starts off, so that a free chest is announced on its first
        // refresh; a paid chest's button is live from the start.
        if (Button* button = buyChestButton.Get()) button->interactable = true;
        Bind(buyChestButton.Get(), [this, chest] { BuyChestAction(chest); });
        return;
    }
    canObtainViaAd = true;
    fullAdCooldown = chest->adCooldown;
    SetupChestAdButton(chest);
    // Only the number is restored here. The button's look and state follow in the next Update,
    // whose first refresh is not skipped.
    adCooldown = CalculateTimeRemainingAfterStart();
}

// The label is hidden as a price and comes back later as the countdown, written by
// RefreshAdButton.
void ShopItem::SetupChestAdButton(ChestScriptable* chest) {
    ShowLabel(buyChestButtonText.Get(), false);
    SetButtonSprite(buyChestButton.Get(), adButtonImage);
    Bind(buyChestButton.Get(), [this, chest] { BuyChestActionViaAd(chest); });
    Log::Info("Setuping chest {0} ad button", chest->chestName);
    Log::Info("Need to check time with cooldown");
}

// Nothing is charged unless the wallet exists and covers the cost, and the charge is made before
// the chest opens.
void ShopItem::BuyChestAction(ChestScriptable* chest) {
    CurrencyManager* wallet = CurrencyManager::instance;
    if (chest == nullptr || wallet == nullptr) return;
    if (!wallet->HasEnoughCurrency(chest->currencyType, chest->cost)) return;
    wallet->ModifyCurrency(chest->currencyType, -chest->cost);
    OpenChest(chest);
}

void ShopItem::BuyChestActionViaAd(ChestScriptable* chest) {
    ClaimChestViaAd(chest, nullptr);
}

// Returns what the video request returned, or false without calling outcome when the chest is null
// or cooling down. A caller that disabled its button must therefore handle a false result itself,
// as ChestInfoPopup does. An empty outcome is allowed, and the item's own button passes one.
bool ShopItem::ClaimChestViaAd(ChestScriptable* chest, std::function<void(bool granted)> outcome) {
    if (chest == nullptr) return false;
    if (adCooldown > 0.0f) {
        Log::Info("{0}: the free chest is cooling down", shopItemName);
        return false;
    }
    // The item may be destroyed while the video plays. The Ref then yields null, nothing is
    // opened, and outcome still hears false.
    platform::Ref<ShopItem> self(this);
    return videoClaim.Request(
        Constants::PLACEMENT_ID_FOR_FREE_CHEST,
        [self, chest, outcome] {
            ShopItem* item = self.Get();
            const bool granted = item != nullptr && item->OpenAdChest(chest);
            if (outcome) outcome(granted);
        },
        [self, outcome](const std::string& error) {
            if (ShopItem* item = self.Get()) item->AdFailed(error);
            if (outcome) outcome(false);
        });
}

// The cooldown is checked again because it may have started between the request and the reward.
// Listeners are told that the free chest is gone, and the cooldown is set before OpenChest, so a
// second reward arriving from then on is refused.
bool ShopItem::OpenAdChest(ChestScriptable* chest) {
    if (chest == nullptr) return false;
    if (adCooldown > 0.0f) {
        Log::Warning("{0}: a video reward arrived while the free chest is cooling down; not granted again",
                     shopItemName);
        return false;
    }
    if (ShopScreenManager* shop = ShopScreenManager::instance) shop->FreeChestStateChanged.Invoke(false);
    adCooldown = static_cast<float>(chest->adCooldown);
    OpenChest(chest);
    return true;
}

void ShopItem::OpenChest(ChestScriptable* chest) {
    if (chest == nullptr) return;
    Log::Info("Buying chest {0}", chest->chestName);
    if (CurrencyManager* wallet = CurrencyManager::instance) wallet->CreateRewardsScreen(chest);
}

void ShopItem::AdFailed(const std::string& error) {
    FloatingNotificationTextProvider::ShowText(NO_VIDEO_TEXT,
                                               FloatingNotificationTextProvider::NOTICE_SECONDS);
    Log::Info("ad failed with: {0}", error);
}

// The popup receives the cooldown as it stands now. claimsHere hands over this item as
// claimingItem, so that a claim made in the popup runs through ClaimChestViaAd and starts this
// item's cooldown.
void ShopItem::ShowInfoPopup(ChestScriptable* chest, std::function<void()> buyAction, bool claimsHere) {
    platform::PopupService* popups = platform::PopupService::instance;
    if (popups == nullptr || chest == nullptr) {
        Log::Warning("{0}: no popup service to show the chest information", GetGameObject()->Path());
        return;
    }
    platform::Popup* popup = popups->GetPopup(CHEST_INFO_POPUP);
    if (popup == nullptr) return;
    ChestInfoPopup* info = popup->GetGameObject()->GetComponentInChildren<ChestInfoPopup>(true);
    if (info == nullptr) {
        Log::Warning("{0}: the popup has no ChestInfoPopup", popup->GetGameObject()->Path());
        // The service has already handed out this popup, so it is closed rather than left behind
        // unfilled.
        popup->Close();
        return;
    }
    if (claimsHere) info->claimingItem = platform::Ref<ShopItem>(this);
    info->SetupInfoPopup(chest, adCooldown, std::move(buyAction));
    popup->GetGameObject()->SetActive(true);
    popup->Show();
}

void ShopItem::ShowChestInfo(ChestScriptable* chest) {
    if (chest == nullptr) return;
    // Copied by value, so the logging action does not touch the chest asset when it runs later.
    const std::string name = chest->chestName;
    ShowInfoPopup(
        chest, [name] { Log::Info("bought {0}", name); }, canObtainViaAd);
}

void ShopItem::ShowSpecialOfferChestInfo(SpecialOfferScriptable* specialOffer) {
    if (specialOffer == nullptr || specialOffer->chest == nullptr) return;
    ChestScriptable* chest = specialOffer->chest;
    // The popup keeps this action after the method returns and may outlast the item, hence the
    // Ref. BuyChestAction checks the balance at the moment of the press.
    platform::Ref<ShopItem> self(this);
    ShowInfoPopup(
        chest,
        [self, chest] {
            if (ShopItem* item = self.Get()) item->BuyChestAction(chest);
        },
        false);
}

// Ad packs follow the same steps as a free chest: the name first, then the full cooldown, then the
// restored remainder, which depends on both.
void ShopItem::SetupPremiumCurrency(PremiumCurrencyScriptable* premiumCurrencyItem) {
    if (premiumCurrencyItem == nullptr) return;
    shopItemName = premiumCurrencyItem->premiumCurrencyName;
    Activate(premiumCurrencyObject, *this);
    SetSprite(cardBg.Get(), premiumCurrencyItem->premiumCurrencyCardBg);
    premiumCurrencyAmountToPurchase = premiumCurrencyItem->amount;
    SetLabel(premiumCurrencyAmount.Get(), PriceTag(2, premiumCurrencyItem->amount));
    SetSprite(premiumCurrencyImage.Get(), premiumCurrencyItem->premiumCurrencyImage);
    if (premiumCurrencyItem->obtainViaAd) {
        SetLabel(premiumCurrencyButtonText.Get(), "");
        SetButtonSprite(premiumCurrencyButton.Get(), adButtonImage);
        Bind(premiumCurrencyButton.Get(),
             [this, premiumCurrencyItem] { ObtainPremiumCurrencyViaAd(premiumCurrencyItem); });
        canObtainViaAd = true;
        fullAdCooldown = premiumCurrencyItem->adCooldown;
        adCooldown = CalculateTimeRemainingAfterStart();
        return;
    }
    // Paid packs need a payment service, which this build has not: the button says so.
    SetLabel(premiumCurrencyButtonText.Get(), "Not available");
    SetButtonSprite(premiumCurrencyButton.Get(), disabledAdButtonImage);
    if (Button* button = premiumCurrencyButton.Get()) button->interactable = false;
    Bind(premiumCurrencyButton.Get(),
         [this, premiumCurrencyItem] { BuyPremiumCurrency(premiumCurrencyItem); });
}

void ShopItem::BuyPremiumCurrency(PremiumCurrencyScriptable* premiumCurrencyScriptable) {
    Log::Warning("{0}: purchases are not available; nothing granted",
                 premiumCurrencyScriptable != nullptr ? premiumCurrencyScriptable->premiumCurrencyName
                                                      : shopItemName);
    FloatingNotificationTextProvider::ShowText(PURCHASES_UNAVAILABLE_TEXT,
                                               FloatingNotificationTextProvider::NOTICE_SECONDS);
}

// This check saves the player a video that could not be rewarded; BuyPremiumCurrencyViaAd repeats
// it when the reward arrives.
void ShopItem::ObtainPremiumCurrencyViaAd(PremiumCurrencyScriptable* premiumCurrencyScriptable) {
    if (premiumCurrencyScriptable == nullptr) return;
    if (adCooldown > 0.0f) {
        Log::Info("{0}: the free gems are cooling down", shopItemName);
        return;
    }
    platform::Ref<ShopItem> self(this);
    videoClaim.Request(
        Constants::PLACEMENT_ID_FOR_FREE_PREMIUM_CURRENCY,
        [self, premiumCurrencyScriptable] {
            if (ShopItem* item = self.Get()) item->BuyPremiumCurrencyViaAd(premiumCurrencyScriptable);
        },
        [self](const std::string& error) {
            if (ShopItem* item = self.Get()) item->AdFailed(error);
        });
}

bool ShopItem::BuyPremiumCurrencyViaAd(PremiumCurrencyScriptable* premiumCurrencyScriptable) {
    if (premiumCurrencyScriptable == nullptr) return false;
    if (adCooldown > 0.0f) {
        Log::Warning("{0}: a video reward arrived while the free gems are cooling down; not granted again",
                     shopItemName);
        return false;
    }
    // Started before the wallet is credited, so a repeated reward callback meets a running
    // cooldown and is turned away.
    adCooldown = static_cast<float>(premiumCurrencyScriptable->adCooldown);
    if (CurrencyManager* wallet = CurrencyManager::instance)
        wallet->ModifyPremiumCurrency(premiumCurrencyScriptable->amount);
    return true;
}

void ShopItem::SetupSoftCurrency(SoftCurrencyScriptable* softCurrencyItem) {
    if (softCurrencyItem == nullptr) return;
    shopItemName = softCurrencyItem->softCurrencyName;
    Activate(softCurrencyObject, *this);
    SetLabel(softCurrencyAmount.Get(), "x" + std::to_string(softCurrencyItem->amount));
    SetSprite(softCurrencyImage.Get(), softCurrencyItem->softCurrencyImage);
    SetLabel(buySoftCurrencyButtonText.Get(), PriceTag(2, softCurrencyItem->cost));
    Bind(buySoftCurrencyButton.Get(), [this, softCurrencyItem] { BuySoftCurrency(softCurrencyItem); });
}

// Both sides of the exchange happen only after the balance check. With a cost of 20 and an amount
// of 500, a premium balance of 75 drops to 55 and soft currency rises by 500; with 19 premium
// nothing changes.
void ShopItem::BuySoftCurrency(SoftCurrencyScriptable* softCurrencyItem) {
    CurrencyManager* wallet = CurrencyManager::instance;
    if (softCurrencyItem == nullptr || wallet == nullptr) return;
    if (!wallet->HasPremiumCurrency(softCurrencyItem->cost)) return;
    wallet->ModifyCurrency(CurrencyType::PREMIUM, -softCurrencyItem->cost);
    wallet->ModifyCurrency(CurrencyType::SOFT, softCurrencyItem->amount);
}

// The countdown runs until it first falls below zero and then rests there: 0.010 less a frame of
// 0.016 gives -0.006, which later frames leave alone. The button work that follows is for
// ad-claimable items and touches only the view that is visible.
void ShopItem::Update() {
    // Wall time: the game's time scale (fast-forward, a paused battle) does not touch cooldowns.
    if (adCooldown >= 0.0f) adCooldown -= platform::Time::UnscaledDeltaTime();
    if (!canObtainViaAd) return;
    // Nothing on the button changes between two whole seconds of the countdown, nor while the
    // item stays claimable: the shop stays open behind the battle, so most frames stop here.
    const long long second = adCooldown > 0.0f ? static_cast<long long>(adCooldown) : -1;
    // At 59.98 and 59.96 the second is 59 both times, so the later frame stops here. During the
    // last second the value is 0 and at the end it is -1, so the change to claimable is still
    // noticed. The refreshed flag lets the first frame through whatever the stored second is.
    if (refreshed && second == shownCountdownSecond) return;
    refreshed = true;
    if (ActiveInHierarchy(chestObject))
        RefreshAdButton(buyChestButton.Get(), buyChestButtonText.Get());
    else if (ActiveInHierarchy(premiumCurrencyObject))
        RefreshAdButton(premiumCurrencyButton.Get(), premiumCurrencyButtonText.Get());
    else if (ActiveInHierarchy(softCurrencyObject))
        RefreshAdButton(buySoftCurrencyButton.Get(), buySoftCurrencyButtonText.Get());
}

// The button's interactable flag doubles as a memory of the state last drawn, so the disabled
// sprite is set once, on entering the cooldown. The text is rewritten only when the whole second
// changes.
void ShopItem::RefreshAdButton(Button* actionButton, Text* buttonText) {
    if (actionButton == nullptr) return;
    if (adCooldown > 0.0f) {
        if (actionButton->interactable) {
            actionButton->interactable = false;
            SetButtonSprite(actionButton, disabledAdButtonImage);
        }
        ShowLabel(buttonText, true);
        const auto second = static_cast<long long>(adCooldown);
        if (second != shownCountdownSecond) {
            shownCountdownSecond = second;
            SetLabel(buttonText, MyUtils::FormatCountdown(static_cast<double>(second), ""));
        }
        return;
    }
    // Must be tested before interactable is set below: the event marks the change from disabled to
    // live, and with the flag already on it would not fire.
    if (ActiveInHierarchy(chestObject) && !actionButton->interactable)
        if (ShopScreenManager* shop = ShopScreenManager::instance) shop->FreeChestStateChanged.Invoke(true);
    actionButton->interactable = true;
    SetButtonSprite(actionButton, adButtonImage);
    ShowLabel(buttonText, false);
    SetLabel(buttonText, "");
    // Matches the value Update computes for a claimable item, so idle frames are skipped, and
    // differs from any real second, so the next cooldown writes its label at once.
    shownCountdownSecond = -1;
}

// Needs shopItemName and fullAdCooldown to be set already. The remainder is capped at the full
// length: with a full cooldown of 3600, a remainder of 5000 is read as 3600. A negative full
// cooldown turns the cap off.
float ShopItem::CalculateTimeRemainingAfterStart() {
    const std::int64_t saved = LoadGameManager::GetShopItemAdCooldown(shopItemName);
    std::int64_t remaining = SavedTime::RemainingAfterOffline(saved, LoadGameManager::GetSavedTime());
    if (fullAdCooldown >= 0 && remaining > fullAdCooldown) {
        Log::Warning("{0}: the saved cooldown of {1} s is longer than the full {2} s (the clock was moved); "
                     "reading {2} s",
                     shopItemName, remaining, fullAdCooldown);
        remaining = fullAdCooldown;
    }
    return static_cast<float>(remaining);
}

// Stores whole seconds, rounded down, so 0.6 s becomes 0 and is not written. An item that is
// claimable or not obtained by ad writes nothing either.
void ShopItem::SaveAdCooldown() {
    if (!canObtainViaAd || !(adCooldown > 0.0f)) return;
    const int seconds = static_cast<int>(adCooldown);
    if (seconds <= 0) return;
    if (SaveGameManager* save = SaveGameManager::instance) save->SaveShopAdItem(shopItemName, seconds);
}

// Takes time spent paused off a running cooldown. The result may go below zero, which simply means
// claimable: 30 s left less 45 s away gives -15, and Update does not lower it further.
void ShopItem::ForgivePausedTime(double seconds) {
    if (seconds <= 0.0 || !(adCooldown > 0.0f)) return;
    adCooldown = static_cast<float>(static_cast<double>(adCooldown) - seconds);
}

} // namespace game
