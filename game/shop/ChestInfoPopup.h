#pragma once
// The "ChestInfoPopup": what a chest holds before the player takes it (cards per rarity and the
// currency ranges, one cell each) and the one button that obtains it: by rewarded video for the
// free chest, with premium currency for a shop chest, or the offer's own buy for a special offer.
// A new instance comes from the popup service for every opening.

#include "game/battle/TurretCardTypes.h"
#include "game/economy/CurrencyType.h"
#include "game/shop/VideoClaim.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>

namespace game {

class ChestScriptable;
class ShopItem;

class ChestInfoPopup : public platform::Component {
public:
    ChestInfoPopup() {}

    platform::Ref<platform::Text> chestName;
    platform::Ref<platform::Image> chestImage;
    platform::Ref<platform::GameObject> constainsGrid;
    // One cell: an image and a text label anywhere in it.
    const platform::Template* gridCellTemplate = nullptr;
    platform::Ref<platform::Button> adButton;
    platform::Ref<platform::Button> premiumCurrencyButton;
    platform::Ref<platform::Text> premiumCurrencyButtonText;
    platform::Ref<platform::Button> moneyButton;
    platform::Ref<platform::Button> closeButton;
    bool isOnCooldown = false;
    // The shop item that opened the popup for its free chest: the ad button runs that item's
    // claim, so claiming here starts its cooldown and its banner as its own button does.
    platform::Ref<ShopItem> claimingItem;

    void SetupInfoPopup(ChestScriptable* chest, float adCooldown, std::function<void()> buyAction);
    void AddCardGridCells(ChestScriptable* chest);
    void AddCardGridCell(TurretCardRarity rarity, int cardAmount);
    void AddCurrencyCells(ChestScriptable* chest);
    void AddCurrencyGridCell(CurrencyType type, int amountMin, int amountMax);
    void SetupButton(ChestScriptable* chest, std::function<void()> action);
    void SetupAdButton(ChestScriptable* chest);
    void SetupMoneyButton(ChestScriptable* chest, std::function<void()> buyAction);
    void SetupPremiumCurrencyButton(ChestScriptable* chest);
    void PlayChestAd(ChestScriptable* chest);
    void OpenAfterAdChest(ChestScriptable* chest);
    void OnAdFail(const std::string& error);
    // Pays and opens the chest when the balance still covers the price now; it may have changed
    // since the popup opened. False (nothing paid, nothing opened) otherwise.
    bool PurchaseChest(ChestScriptable* chest);
    static void DestroyChildren(platform::GameObject* transform);

    RTTR_ENABLE(platform::Component)

protected:
    void Awake() override;

private:
    static void Rebind(platform::Button* button, std::function<void()> action);
    // The ad button after a claim or a failed video: live again only when the chest is claimable.
    void AfterAdAttempt(bool granted);

    ChestScriptable* shownChest = nullptr;
    bool granted = false;
    VideoClaim videoClaim;
};

} // namespace game
