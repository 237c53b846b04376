/*
 * Registers the chest asset with RTTR, so that a chest can be created and filled by name and its
 * draw called the same way. Each string is the key of its member and has to stay as it is for
 * whatever refers to it. HasPremiumCurrency and HasSoftCurrency have no entry here, so code that
 * works through reflection has to compare the chance fields itself.
 */
#include "game/battle/TurretCard.h"
#include "game/economy/ChestScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Static initialization runs this block, and chests constructed through it come back as raw
// pointers. AddCardToRewards and SortByRarity are static members, so invoking them needs no chest.
// Setting containsSoftCurrency or containsPremiumCurrency through reflection adds nothing to a
// draw, because CreateRewards reads the chances: 1.0 gives the currency and 0.99 does not.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::ChestScriptable;

    registration::class_<ChestScriptable>("ChestScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("chestId", &ChestScriptable::chestId)
        .property("chestName", &ChestScriptable::chestName)
        .property("chestImage", &ChestScriptable::chestImage)
        .property("chestNameBackground", &ChestScriptable::chestNameBackground)
        .property("chestCardBg", &ChestScriptable::chestCardBg)
        .property("isShopChest", &ChestScriptable::isShopChest)
        .property("currencyType", &ChestScriptable::currencyType)
        .property("cost", &ChestScriptable::cost)
        .property("isSpecialOfferChest", &ChestScriptable::isSpecialOfferChest)
        .property("specialOffer", &ChestScriptable::specialOffer)
        .property("isBigItem", &ChestScriptable::isBigItem)
        .property("obtainViaAd", &ChestScriptable::obtainViaAd)
        .property("adCooldown", &ChestScriptable::adCooldown)
        .property("containsSoftCurrency", &ChestScriptable::containsSoftCurrency)
        .property("containsPremiumCurrency", &ChestScriptable::containsPremiumCurrency)
        .property("chanceToGetSoftCurrency", &ChestScriptable::chanceToGetSoftCurrency)
        .property("softMin", &ChestScriptable::softMin)
        .property("softMax", &ChestScriptable::softMax)
        .property("chanceToGetPremiumCurrency", &ChestScriptable::chanceToGetPremiumCurrency)
        .property("premiumMin", &ChestScriptable::premiumMin)
        .property("premiumMax", &ChestScriptable::premiumMax)
        .property("guaranteedUncommonCards", &ChestScriptable::guaranteedUncommonCards)
        .property("guaranteedRareCards", &ChestScriptable::guaranteedRareCards)
        .property("guaranteedEpicCards", &ChestScriptable::guaranteedEpicCards)
        .property("guaranteedLegendaryCards", &ChestScriptable::guaranteedLegendaryCards)
        .property("numberOfTotalCards", &ChestScriptable::numberOfTotalCards)
        .property("lootAreas", &ChestScriptable::lootAreas)
        .method("CreateRewards", &ChestScriptable::CreateRewards)
        .method("AddCardToRewards", &ChestScriptable::AddCardToRewards)
        .method("SortByRarity", &ChestScriptable::SortByRarity)
        .method("GetCadsWithNoRarity", &ChestScriptable::GetCadsWithNoRarity);
    platform::RegisterAssetReferences<ChestScriptable>();
    // The shop's special offers are data assets of their own; a chest only points at one.
    platform::RegisterAssetReferences<platform::DataAsset>();
}
