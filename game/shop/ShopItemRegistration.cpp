/*
 * Makes ShopItem known to RTTR under the name "ShopItem", so that code holding only names can
 * create one, read and write its fields and call its methods. The block runs once during static
 * initialisation, before main, and nothing calls it by name. The fields are bound as member
 * pointers, so a write through reflection lands directly in the object and runs no setter or
 * check. After the class itself, its object references are registered with the platform. The
 * private cooldown state stays out of reflection; of it, only the results of FullAdCooldown and
 * IsVideoInFlight can be asked for.
 */
#include "game/economy/ChestScriptable.h"
#include "game/shop/PremiumCurrencyScriptable.h"
#include "game/shop/ShopItem.h"
#include "game/shop/SoftCurrencyScriptable.h"
#include "game/shop/OfferScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The strings are the lookup keys and the compiler does not compare them with the members: after
// renaming a C++ member, a lookup by the old string still works, while changing a string makes
// lookups by the old name find nothing. A new public field stays invisible to reflection until it
// gets its own property line here. The as_raw_ptr policy makes the constructor return a plain
// pointer instead of RTTR's default shared_ptr, so whoever creates an item this way must take
// ownership of it. RegisterObjectReferences stays last, after the statement that registers the
// class has ended.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::ShopItem;

    registration::class_<ShopItem>("ShopItem")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("shopItemName", &ShopItem::shopItemName)
        .property("canObtainViaAd", &ShopItem::canObtainViaAd)
        .property("adCooldown", &ShopItem::adCooldown)
        .property("premiumCurrencyAmountToPurchase", &ShopItem::premiumCurrencyAmountToPurchase)
        .property("adButtonImage", &ShopItem::adButtonImage)
        .property("disabledAdButtonImage", &ShopItem::disabledAdButtonImage)
        .property("cardBg", &ShopItem::cardBg)
        .property("specialOfferObject", &ShopItem::specialOfferObject)
        .property("specialOfferBackground", &ShopItem::specialOfferBackground)
        .property("specialOfferImage", &ShopItem::specialOfferImage)
        .property("specialOfferNameBackground", &ShopItem::specialOfferNameBackground)
        .property("buySpecialOfferButton", &ShopItem::buySpecialOfferButton)
        .property("specialOfferInfoButton", &ShopItem::specialOfferInfoButton)
        .property("shopItemsSpecialOffer", &ShopItem::shopItemsSpecialOffer)
        .property("chestObject", &ShopItem::chestObject)
        .property("chestImage", &ShopItem::chestImage)
        .property("chestNameBackground", &ShopItem::chestNameBackground)
        .property("buyChestButton", &ShopItem::buyChestButton)
        .property("buyChestButtonText", &ShopItem::buyChestButtonText)
        .property("chestInfoButton", &ShopItem::chestInfoButton)
        .property("premiumCurrencyObject", &ShopItem::premiumCurrencyObject)
        .property("premiumCurrencyImage", &ShopItem::premiumCurrencyImage)
        .property("premiumCurrencyAmount", &ShopItem::premiumCurrencyAmount)
        .property("premiumCurrencyButton", &ShopItem::premiumCurrencyButton)
        .property("premiumCurrencyButtonText", &ShopItem::premiumCurrencyButtonText)
        .property("softCurrencyObject", &ShopItem::softCurrencyObject)
        .property("softCurrencyAmount", &ShopItem::softCurrencyAmount)
        .property("softCurrencyImage", &ShopItem::softCurrencyImage)
        .property("buySoftCurrencyButton", &ShopItem::buySoftCurrencyButton)
        .property("buySoftCurrencyButtonText", &ShopItem::buySoftCurrencyButtonText)
        .method("SetupSpecialOffer", &ShopItem::SetupSpecialOffer)
        .method("SetupChest", &ShopItem::SetupChest)
        .method("SetupObtainChestButton", &ShopItem::SetupObtainChestButton)
        .method("SetupChestAdButton", &ShopItem::SetupChestAdButton)
        .method("BuyChestAction", &ShopItem::BuyChestAction)
        .method("BuyChestActionViaAd", &ShopItem::BuyChestActionViaAd)
        .method("OpenAdChest", &ShopItem::OpenAdChest)
        .method("OpenChest", &ShopItem::OpenChest)
        .method("AdFailed", &ShopItem::AdFailed)
        .method("ShowChestInfo", &ShopItem::ShowChestInfo)
        .method("ShowSpecialOfferChestInfo", &ShopItem::ShowSpecialOfferChestInfo)
        .method("SetupPremiumCurrency", &ShopItem::SetupPremiumCurrency)
        .method("ObtainPremiumCurrencyViaAd", &ShopItem::ObtainPremiumCurrencyViaAd)
        .method("BuyPremiumCurrencyViaAd", &ShopItem::BuyPremiumCurrencyViaAd)
        .method("BuyPremiumCurrency", &ShopItem::BuyPremiumCurrency)
        .method("SetupSoftCurrency", &ShopItem::SetupSoftCurrency)
        .method("BuySoftCurrency", &ShopItem::BuySoftCurrency)
        .method("RefreshAdButton", &ShopItem::RefreshAdButton)
        .method("CalculateTimeRemainingAfterStart", &ShopItem::CalculateTimeRemainingAfterStart)
        .method("SaveAdCooldown", &ShopItem::SaveAdCooldown)
        .method("FullAdCooldown", &ShopItem::FullAdCooldown)
        .method("IsVideoInFlight", &ShopItem::IsVideoInFlight);
    platform::RegisterObjectReferences<ShopItem>();
}
