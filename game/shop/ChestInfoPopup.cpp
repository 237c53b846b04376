/*
 * Fills the window that shows a chest's contents and wires the one way to obtain it.
 * SetupInfoPopup is the entry point: it clears the grid, adds a cell per card rarity and currency
 * range, then picks a button by the chest's flags. The ad route goes through the shop item in
 * claimingItem when there is one, else through the popup's own video request; both end in
 * AfterAdAttempt, which decides whether the ad button is live again. The premium route pays from
 * the wallet and opens the chest here, while the money button just runs the action the caller
 * passed in.
 */
#include "game/shop/ChestInfoPopup.h"

#include "game/Constants.h"
#include "game/economy/ChestScriptable.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/MyUtils.h"
#include "game/shop/ShopItem.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Popup.h"

#include <rttr/type>
#include <vector>

using platform::Button;
using platform::GameObject;
using platform::Log;

namespace game {

namespace {

// Writes into the first image and the first text found in the cell; a cell that lacks one of them
// simply goes without it.
void Fill(GameObject* cell, const std::string& sprite, const std::string& text) {
    if (platform::Image* image = cell->GetComponentInChildren<platform::Image>(true)) image->sprite = sprite;
    if (platform::Text* label = cell->GetComponentInChildren<platform::Text>(true)) label->SetText(text);
}

// The enumeration's own name ("PREMIUM"), as the purchase trace writes it.
std::string CurrencyTypeName(CurrencyType type) {
    // The name comes from the enumeration's rttr registration. The view is copied with its
    // explicit size because a string_view need not end in a null character.
    const rttr::string_view name = rttr::type::get<CurrencyType>().get_enumeration().value_to_name(type);
    return std::string(name.data(), name.size());
}

} // namespace

// The handler holds a Ref rather than this, so a press that arrives after the popup is gone does
// nothing. The Popup is looked up on this same object; without one there the press has no effect.
void ChestInfoPopup::Awake() {
    if (Button* close = closeButton.Get()) {
        platform::Ref<ChestInfoPopup> self(this);
        close->onClick.Subscribe(this, [self] {
            if (ChestInfoPopup* popup = self.Get())
                if (auto* window = popup->GetGameObject()->GetComponent<platform::Popup>()) window->Close();
        });
    }
}

// Clearing first means a repeated setup replaces the action instead of stacking a second one,
// which would run both on one press. An empty action leaves the button with no handler at all.
void ChestInfoPopup::Rebind(Button* button, std::function<void()> action) {
    if (button == nullptr) return;
    button->onClick.Clear();
    if (action) button->onClick.Subscribe(std::move(action));
}

void ChestInfoPopup::DestroyChildren(GameObject* transform) {
    if (transform == nullptr) return;
    // The pointers are copied out first, so the loop that destroys does not walk a child list that
    // may change under it.
    std::vector<GameObject*> children;
    for (const auto& child : transform->Children())
        children.push_back(child.get());
    for (GameObject* child : children)
        platform::Destroy(child);
}

// The order matters in two places: the old cells go before new ones are added, and isOnCooldown is
// set before SetupButton, because SetupAdButton reads it. A null chest leaves the popup as it was.
void ChestInfoPopup::SetupInfoPopup(ChestScriptable* chest, float adCooldown,
                                    std::function<void()> buyAction) {
    if (chest == nullptr) {
        Log::Warning("{0}: no chest to show", GetGameObject()->Path());
        return;
    }
    shownChest = chest;
    // Cleared for the new chest, since a set flag makes PlayChestAd and OpenAfterAdChest return at
    // once.
    granted = false;
    if (platform::Text* name = chestName.Get()) name->SetText(chest->chestName);
    if (platform::Image* image = chestImage.Get()) image->sprite = chest->chestImage;
    DestroyChildren(constainsGrid.Get());
    isOnCooldown = adCooldown > 0.0f;
    AddCardGridCells(chest);
    AddCurrencyCells(chest);
    SetupButton(chest, std::move(buyAction));
}

// Guaranteed rarities come first, from legendary down, and are skipped at zero. The common cell is
// added whatever its count. With 0 legendary, 1 epic, 3 rare, 0 uncommon and 16 from
// GetCadsWithNoRarity, the grid gets three cells: epic "1", rare "3" and common "16".
void ChestInfoPopup::AddCardGridCells(ChestScriptable* chest) {
    const std::pair<TurretCardRarity, int> guaranteed[] = {
        {TurretCardRarity::LEGENDARY, chest->guaranteedLegendaryCards},
        {TurretCardRarity::EPIC, chest->guaranteedEpicCards},
        {TurretCardRarity::RARE, chest->guaranteedRareCards},
        {TurretCardRarity::UNCOMMON, chest->guaranteedUncommonCards},
    };
    for (const auto& [rarity, count] : guaranteed)
        if (count > 0) AddCardGridCell(rarity, count);
    AddCardGridCell(TurretCardRarity::COMMON, chest->GetCadsWithNoRarity());
}

void ChestInfoPopup::AddCardGridCell(TurretCardRarity rarity, int cardAmount) {
    if (gridCellTemplate == nullptr || !constainsGrid) {
        Log::Warning("{0}: no grid or cell template for the chest's cells", GetGameObject()->Path());
        return;
    }
    if (GameObject* cell = platform::Instantiate(gridCellTemplate, constainsGrid.Get()))
        Fill(cell, MyUtils::GetCardIconByRarity(rarity), std::to_string(cardAmount));
}

void ChestInfoPopup::AddCurrencyCells(ChestScriptable* chest) {
    if (chest->HasSoftCurrency()) AddCurrencyGridCell(CurrencyType::SOFT, chest->softMin, chest->softMax);
    if (chest->HasPremiumCurrency())
        AddCurrencyGridCell(CurrencyType::PREMIUM, chest->premiumMin, chest->premiumMax);
}

// The range is written as both bounds, so 50 and 80 read "50-80"; equal bounds are not merged, and
// 50 and 50 read "50-50".
void ChestInfoPopup::AddCurrencyGridCell(CurrencyType type, int amountMin, int amountMax) {
    if (gridCellTemplate == nullptr || !constainsGrid) {
        Log::Warning("{0}: no grid or cell template for the chest's cells", GetGameObject()->Path());
        return;
    }
    if (GameObject* cell = platform::Instantiate(gridCellTemplate, constainsGrid.Get()))
        Fill(cell, MyUtils::GetCurrencyIcon(type),
             std::to_string(amountMin) + "-" + std::to_string(amountMax));
}

// The tests run in order of precedence: obtainViaAd wins over everything, then a chest outside the
// shop takes the caller's action. A shop chest gets the premium button only with a premium price
// other than 0. The action is used by the money branch alone. The chosen button is switched on and
// no other is switched off, so the rest must start hidden.
void ChestInfoPopup::SetupButton(ChestScriptable* chest, std::function<void()> action) {
    if (chest->obtainViaAd)
        SetupAdButton(chest);
    else if (!chest->isShopChest)
        SetupMoneyButton(chest, std::move(action));
    else if (chest->currencyType == CurrencyType::PREMIUM && chest->cost != 0)
        SetupPremiumCurrencyButton(chest);
}

void ChestInfoPopup::SetupAdButton(ChestScriptable* chest) {
    Log::Info("setuping ad button");
    Button* button = adButton.Get();
    if (button == nullptr) return;
    button->GetGameObject()->SetActive(true);
    // This reflects the cooldown at setup time; later changes come from PlayChestAd and
    // AfterAdAttempt.
    button->interactable = !isOnCooldown;
    Rebind(button, [this, chest] { PlayChestAd(chest); });
}

void ChestInfoPopup::SetupMoneyButton(ChestScriptable*, std::function<void()> buyAction) {
    Log::Info("setuping money button");
    Button* button = moneyButton.Get();
    if (button == nullptr) return;
    button->GetGameObject()->SetActive(true);
    Rebind(button, std::move(buyAction));
}

void ChestInfoPopup::SetupPremiumCurrencyButton(ChestScriptable* chest) {
    Log::Info("setuping premium currency button");
    Button* button = premiumCurrencyButton.Get();
    if (button == nullptr) return;
    button->GetGameObject()->SetActive(true);
    if (platform::Text* price = premiumCurrencyButtonText.Get())
        price->SetText("<sprite=2>" + std::to_string(chest->cost));
    const CurrencyManager* wallet = CurrencyManager::instance;
    // When the balance is short the price stays visible, but the button is disabled and its
    // handler removed. A balance equal to the cost is enough.
    if (wallet == nullptr || wallet->GetPremiumCurrency() < chest->cost) {
        button->interactable = false;
        Rebind(button, nullptr);
        return;
    }
    button->interactable = true;
    Rebind(button, [this, chest] { PurchaseChest(chest); });
}

// With a claimingItem the item makes the request, applies its cooldown and reports back through
// the callback. Without one the popup requests the video itself. The callbacks hold a Ref because
// the video can finish after the popup has closed.
void ChestInfoPopup::PlayChestAd(ChestScriptable* chest) {
    if (chest == nullptr || granted) return;
    // No second tap while the video is on its way.
    if (Button* button = adButton.Get()) button->interactable = false;
    platform::Ref<ChestInfoPopup> self(this);
    if (ShopItem* item = claimingItem.Get()) {
        const bool asked = item->ClaimChestViaAd(chest, [self](bool wasGranted) {
            if (ChestInfoPopup* popup = self.Get()) popup->AfterAdAttempt(wasGranted);
        });
        // A refused request, for example during the item's cooldown, must restore the button that
        // was disabled above.
        if (!asked) AfterAdAttempt(false);
        return;
    }
    videoClaim.Request(
        Constants::PLACEMENT_ID_FOR_FREE_CHEST,
        [self, chest] {
            if (ChestInfoPopup* popup = self.Get()) popup->OpenAfterAdChest(chest);
        },
        [self](const std::string& error) {
            if (ChestInfoPopup* popup = self.Get()) popup->OnAdFail(error);
        });
}

// The granted check keeps a second reward callback from opening the chest twice. With an item,
// OpenAdChest has the last word, as it checks the cooldown again.
void ChestInfoPopup::OpenAfterAdChest(ChestScriptable* chest) {
    if (chest == nullptr || granted) return;
    if (ShopItem* item = claimingItem.Get()) {
        AfterAdAttempt(item->OpenAdChest(chest));
        return;
    }
    if (CurrencyManager* wallet = CurrencyManager::instance) wallet->CreateRewardsScreen(chest);
    AfterAdAttempt(true);
}

void ChestInfoPopup::OnAdFail(const std::string& error) {
    Log::Info("Ad failed: {0}", error);
    AfterAdAttempt(false);
}

// A grant is remembered, so a later failure cannot re-enable the button. After a failed video with
// no cooldown running the button becomes live again and the player can retry.
void ChestInfoPopup::AfterAdAttempt(bool wasGranted) {
    if (wasGranted) granted = true;
    const ShopItem* item = claimingItem.Get();
    isOnCooldown = granted || (item != nullptr && item->adCooldown > 0.0f);
    if (Button* button = adButton.Get()) button->interactable = !isOnCooldown;
}

bool ChestInfoPopup::PurchaseChest(ChestScriptable* chest) {
    CurrencyManager* wallet = CurrencyManager::instance;
    if (chest == nullptr || wallet == nullptr) return false;
    if (!wallet->HasPremiumCurrency(chest->cost)) {
        Log::Info("cannot pay {0} {1}: the balance is {2}", chest->cost,
                  CurrencyManager::GetCurrencyName(CurrencyType::PREMIUM), wallet->GetPremiumCurrency());
        if (Button* button = premiumCurrencyButton.Get()) button->interactable = false;
        return false;
    }
    // The price is taken before the rewards screen is created, and the button is judged afterwards
    // on the reduced balance. At a cost of 100 and a balance of 250, the first purchase leaves 150
    // and a live button, the second leaves 50 and disables it, provided the rewards add no premium
    // currency.
    wallet->ModifyPremiumCurrency(-chest->cost);
    Log::Info("paid {0} {1}", chest->cost, CurrencyTypeName(CurrencyType::PREMIUM));
    wallet->CreateRewardsScreen(chest);
    // Another tap buys again only while the balance still covers it.
    if (Button* button = premiumCurrencyButton.Get())
        button->interactable = wallet->HasPremiumCurrency(chest->cost);
    return true;
}

} // namespace game
