/*
 * Registers the premium currency pack with rttr, so its fields can be set by name, and declares
 * its asset references to the platform.
 */
#include "game/shop/PremiumCurrencyScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// The content rules name "amount" and "adCooldown" as strings to require values of at least 0, so
// renaming either property here means renaming it there too.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::PremiumCurrencyScriptable;

    registration::class_<PremiumCurrencyScriptable>("PremiumCurrencyScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("premiumCurrencyId", &PremiumCurrencyScriptable::premiumCurrencyId)
        .property("premiumCurrencyName", &PremiumCurrencyScriptable::premiumCurrencyName)
        .property("premiumCurrencyCardBg", &PremiumCurrencyScriptable::premiumCurrencyCardBg)
        .property("premiumCurrencyImage", &PremiumCurrencyScriptable::premiumCurrencyImage)
        .property("amount", &PremiumCurrencyScriptable::amount)
        .property("isBigItem", &PremiumCurrencyScriptable::isBigItem)
        .property("obtainViaAd", &PremiumCurrencyScriptable::obtainViaAd)
        .property("adCooldown", &PremiumCurrencyScriptable::adCooldown);
    platform::RegisterAssetReferences<PremiumCurrencyScriptable>();
}
