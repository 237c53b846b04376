#pragma once
// One item view of the shop: a special offer, a chest, a premium-currency pack or a soft-currency
// pack. Its template holds one sub-view per kind; setup activates the one of its asset. Items that
// are claimed by a rewarded video go on a cooldown afterwards; the cooldown runs on wall time
// (fast-forward does not shorten it, time paused in the background is counted on resume) and
// carries across restarts through the saved game.

#include "game/shop/VideoClaim.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace game {

class ChestScriptable;
class PremiumCurrencyScriptable;
class SoftCurrencyScriptable;
class SpecialOfferScriptable;

class ShopItem : public platform::Component {
public:
    ShopItem() {}

    std::string shopItemName;
    bool canObtainViaAd = false;
    float adCooldown = 0.0f; // seconds left; claimable at 0 or less
    int premiumCurrencyAmountToPurchase = 0;
    std::string adButtonImage;         // sprite
    std::string disabledAdButtonImage; // sprite
    platform::Ref<platform::Image> cardBg;

    platform::Ref<platform::GameObject> specialOfferObject;
    platform::Ref<platform::Image> specialOfferBackground;
    platform::Ref<platform::Image> specialOfferImage;
    platform::Ref<platform::Image> specialOfferNameBackground;
    platform::Ref<platform::Button> buySpecialOfferButton;
    platform::Ref<platform::Button> specialOfferInfoButton;
    SpecialOfferScriptable* shopItemsSpecialOffer = nullptr;

    platform::Ref<platform::GameObject> chestObject;
    platform::Ref<platform::Image> chestImage;
    platform::Ref<platform::Image> chestNameBackground;
    platform::Ref<platform::Button> buyChestButton;
    platform::Ref<platform::Text> buyChestButtonText;
    platform::Ref<platform::Button> chestInfoButton;

    platform::Ref<platform::GameObject> premiumCurrencyObject;
    platform::Ref<platform::Image> premiumCurrencyImage;
    platform::Ref<platform::Text> premiumCurrencyAmount;
    platform::Ref<platform::Button> premiumCurrencyButton;
    platform::Ref<platform::Text> premiumCurrencyButtonText;

    platform::Ref<platform::GameObject> softCurrencyObject;
    platform::Ref<platform::Text> softCurrencyAmount;
    platform::Ref<platform::Image> softCurrencyImage;
    platform::Ref<platform::Button> buySoftCurrencyButton;
    platform::Ref<platform::Text> buySoftCurrencyButtonText;

    void SetupSpecialOffer(SpecialOfferScriptable* specialOffer);
    void SetupChest(ChestScriptable* chest);
    void SetupObtainChestButton(ChestScriptable* chest);
    void SetupChestAdButton(ChestScriptable* chest);
    // Pays the chest's price in its own currency and opens it; nothing when the wallet is short.
    void BuyChestAction(ChestScriptable* chest);
    void BuyChestActionViaAd(ChestScriptable* chest);
    // The video's reward: starts the cooldown and opens the chest. Refused while the item is
    // cooling down, so no second video can pay the same free chest again.
    bool OpenAdChest(ChestScriptable* chest);
    void OpenChest(ChestScriptable* chest);
    void AdFailed(const std::string& error);
    void ShowChestInfo(ChestScriptable* chest);
    void ShowSpecialOfferChestInfo(SpecialOfferScriptable* specialOffer);
    void SetupPremiumCurrency(PremiumCurrencyScriptable* premiumCurrencyItem);
    void ObtainPremiumCurrencyViaAd(PremiumCurrencyScriptable* premiumCurrencyScriptable);
    // The video's reward; refused while cooling down, as for the free chest.
    bool BuyPremiumCurrencyViaAd(PremiumCurrencyScriptable* premiumCurrencyScriptable);
    // A pack that would be paid with real money: there is no payment service here, so it tells
    // the player and grants nothing.
    void BuyPremiumCurrency(PremiumCurrencyScriptable* premiumCurrencyScriptable);
    void SetupSoftCurrency(SoftCurrencyScriptable* softCurrencyItem);
    void BuySoftCurrency(SoftCurrencyScriptable* softCurrencyItem);
    void RefreshAdButton(platform::Button* actionButton, platform::Text* buttonText);
    // The saved cooldown after the time the game was closed, never below 0 and never above the
    // asset's full cooldown (a clock set back must not lengthen it).
    float CalculateTimeRemainingAfterStart();
    void SaveAdCooldown();

    // The free-chest claim the information popup runs on this item: the same video, cooldown and
    // banner as the item's own button. `outcome` learns whether the chest was granted.
    bool ClaimChestViaAd(ChestScriptable* chest, std::function<void(bool granted)> outcome);
    // Counts wall time spent paused in the background (once; the resume save asks too).
    void ForgivePausedTime(double seconds);
    // The asset's full cooldown, the ceiling of a loaded one.
    int FullAdCooldown() const { return fullAdCooldown; }
    bool IsVideoInFlight() const { return videoClaim.InFlight(); }

    static constexpr const char* NO_VIDEO_TEXT = "No video ad available.";
    static constexpr const char* PURCHASES_UNAVAILABLE_TEXT = "Purchases are not available.";
    static constexpr const char* CHEST_INFO_POPUP = "ChestInfoPopup";

    RTTR_ENABLE(platform::Component)

protected:
    void Update() override;

private:
    static std::string PriceTag(int currencySprite, int amount);
    void ShowInfoPopup(ChestScriptable* chest, std::function<void()> buyAction, bool claimsHere);
    void SetButtonSprite(platform::Button* button, const std::string& sprite);

    int fullAdCooldown = 0;
    // The whole second the countdown label shows, so the label is only rebuilt once a second.
    long long shownCountdownSecond = -1;
    bool refreshed = false;
    VideoClaim videoClaim;
};

} // namespace game
