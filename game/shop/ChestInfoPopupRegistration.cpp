/*
 * Describes ChestInfoPopup to rttr, so its public fields can be filled and its methods called by
 * name, and registers its object references with the platform.
 */
#include "game/economy/ChestScriptable.h"
#include "game/shop/ChestInfoPopup.h"
#include "game/shop/ShopItem.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Lookups need these strings exactly, including the spelling "constainsGrid"; correcting one here
// alone would break whatever asks for the old name. DestroyChildren is static, so invoking it
// through reflection needs no popup instance. The private state (shownChest, granted and
// videoClaim) and the helpers Rebind and AfterAdAttempt stay out of reach by name. The header only
// forward-declares ChestScriptable and ShopItem, and the includes above supply their definitions.
// RegisterObjectReferences comes after the class description, so the properties are already known
// when it runs.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::ChestInfoPopup;

    registration::class_<ChestInfoPopup>("ChestInfoPopup")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("chestName", &ChestInfoPopup::chestName)
        .property("chestImage", &ChestInfoPopup::chestImage)
        .property("constainsGrid", &ChestInfoPopup::constainsGrid)
        .property("gridCellTemplate", &ChestInfoPopup::gridCellTemplate)
        .property("adButton", &ChestInfoPopup::adButton)
        .property("premiumCurrencyButton", &ChestInfoPopup::premiumCurrencyButton)
        .property("premiumCurrencyButtonText", &ChestInfoPopup::premiumCurrencyButtonText)
        .property("moneyButton", &ChestInfoPopup::moneyButton)
        .property("closeButton", &ChestInfoPopup::closeButton)
        .property("isOnCooldown", &ChestInfoPopup::isOnCooldown)
        .property("claimingItem", &ChestInfoPopup::claimingItem)
        .method("SetupInfoPopup", &ChestInfoPopup::SetupInfoPopup)
        .method("AddCardGridCells", &ChestInfoPopup::AddCardGridCells)
        .method("AddCardGridCell", &ChestInfoPopup::AddCardGridCell)
        .method("AddCurrencyCells", &ChestInfoPopup::AddCurrencyCells)
        .method("AddCurrencyGridCell", &ChestInfoPopup::AddCurrencyGridCell)
        .method("SetupButton", &ChestInfoPopup::SetupButton)
        .method("SetupAdButton", &ChestInfoPopup::SetupAdButton)
        .method("SetupMoneyButton", &ChestInfoPopup::SetupMoneyButton)
        .method("SetupPremiumCurrencyButton", &ChestInfoPopup::SetupPremiumCurrencyButton)
        .method("PlayChestAd", &ChestInfoPopup::PlayChestAd)
        .method("OpenAfterAdChest", &ChestInfoPopup::OpenAfterAdChest)
        .method("OnAdFail", &ChestInfoPopup::OnAdFail)
        .method("PurchaseChest", &ChestInfoPopup::PurchaseChest)
        .method("DestroyChildren", &ChestInfoPopup::DestroyChildren);
    platform::RegisterObjectReferences<ChestInfoPopup>();
}
