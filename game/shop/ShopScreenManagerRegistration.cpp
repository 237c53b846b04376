/*
 * Describes the shop screen manager to RTTR, so that code holding only a type or member name can
 * create one, read and write its content lists, wrappers, templates and labels, and call its
 * public methods. The block runs during static initialisation, before any scene exists, and so
 * only records member addresses and touches no live manager. Plain members go through the RTTR
 * chain, while the event and the object references are handed to platform helpers afterwards. The
 * includes bring in content types that the manager's header only forward-declares.
 */
#include "game/economy/ChestScriptable.h"
#include "game/shop/PremiumCurrencyScriptable.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopScreenManager.h"
#include "game/shop/SoftCurrencyScriptable.h"
#include "game/shop/OfferScriptable.h"
#include "platform/assets/AssetReferences.h"
#include "platform/reflect/EventRegistration.h"

#include <rttr/registration>

// The strings are the names a lookup uses and are not tied to the C++ identifiers: renaming a
// member leaves its string as it was, and changing a string breaks whoever asks for the old one.
// The constructor hands back a raw pointer, so its lifetime is up to the creator and not to a
// shared pointer. The instance is read-only here, which keeps a write by name from replacing the
// singleton. The lifecycle overrides, the kept cooldowns and the paused time are left out, so they
// can't be reached by name.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::ShopScreenManager;

    registration::class_<ShopScreenManager>("ShopScreenManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &ShopScreenManager::instance)
        .property("specialOffers", &ShopScreenManager::specialOffers)
        .property("shopChests", &ShopScreenManager::shopChests)
        .property("shopPremiumCurrencyItems", &ShopScreenManager::shopPremiumCurrencyItems)
        .property("shopSoftCurrencyItems", &ShopScreenManager::shopSoftCurrencyItems)
        .property("specialOfferItems", &ShopScreenManager::specialOfferItems)
        .property("chestItems", &ShopScreenManager::chestItems)
        .property("premiumCurrencyItems", &ShopScreenManager::premiumCurrencyItems)
        .property("softCurrencyItems", &ShopScreenManager::softCurrencyItems)
        .property("specialOffersWrapper", &ShopScreenManager::specialOffersWrapper)
        .property("specialOfferBigWrapper", &ShopScreenManager::specialOfferBigWrapper)
        .property("chestsWrapper", &ShopScreenManager::chestsWrapper)
        .property("chestsBigWrapper", &ShopScreenManager::chestsBigWrapper)
        .property("premiumCurrencyWrapper", &ShopScreenManager::premiumCurrencyWrapper)
        .property("premiumCurrencyBigWrapper", &ShopScreenManager::premiumCurrencyBigWrapper)
        .property("softCurrencyWrapper", &ShopScreenManager::softCurrencyWrapper)
        .property("softCurrencyBigWrapper", &ShopScreenManager::softCurrencyBigWrapper)
        .property("shopItemTemplate", &ShopScreenManager::shopItemTemplate)
        .property("shopBigItemTemplate", &ShopScreenManager::shopBigItemTemplate)
        .property("softCurrencyText", &ShopScreenManager::softCurrencyText)
        .property("premiumCurrencyText", &ShopScreenManager::premiumCurrencyText)
        .property("freeChestBanner", &ShopScreenManager::freeChestBanner)
        .property("freeChestBannerTemplate", &ShopScreenManager::freeChestBannerTemplate)
        .property("shopButtonName", &ShopScreenManager::shopButtonName)
        .property("shopScreenGroup", &ShopScreenManager::shopScreenGroup)
        .method("CreateSpecialOffers", &ShopScreenManager::CreateSpecialOffers)
        .method("CreateChests", &ShopScreenManager::CreateChests)
        .method("CreatePremiumCurrencyItems", &ShopScreenManager::CreatePremiumCurrencyItems)
        .method("CreateSoftCurrencyItems", &ShopScreenManager::CreateSoftCurrencyItems)
        .method("UpdatePremiumCurrency", &ShopScreenManager::UpdatePremiumCurrency)
        .method("UpdateSoftCurrency", &ShopScreenManager::UpdateSoftCurrency)
        .method("UpdateFreeChestBanner", &ShopScreenManager::UpdateFreeChestBanner)
        .method("ShowFreeChestBanner", &ShopScreenManager::ShowFreeChestBanner)
        .method("HideFreeChestBanner", &ShopScreenManager::HideFreeChestBanner)
        .method("OnShopScreenShow", &ShopScreenManager::OnShopScreenShow)
        .method("SaveShopAdItems", &ShopScreenManager::SaveShopAdItems)
        .method("FindAdItem", &ShopScreenManager::FindAdItem)
        .method("AdCooldownOf", &ShopScreenManager::AdCooldownOf)
        .method("ForgivePausedTime", &ShopScreenManager::ForgivePausedTime)
        .method("IsShopScreenShown", &ShopScreenManager::IsShopScreenShown);
    platform::RegisterEvent<ShopScreenManager>("FreeChestStateChanged",
                                               &ShopScreenManager::FreeChestStateChanged);
    platform::RegisterObjectReferences<ShopScreenManager>();
}
