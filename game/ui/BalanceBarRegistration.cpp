/*
 * Makes BalanceBar known to RTTR by name, so that it can be created, given its three labels and
 * updated without C++ access to the class.
 */
#include "game/ui/BalanceBar.h"
#include "platform/assets/AssetReferences.h"
#include "platform/ui/Text.h"

#include <rttr/registration>

// Runs during static initialisation. The strings are lookup keys and must stay as they are for
// callers that use them; as_raw_ptr leaves the created object's lifetime to its creator.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::BalanceBar;
    registration::class_<BalanceBar>("BalanceBar")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("goldText", &BalanceBar::goldText)
        .property("softCurrencyText", &BalanceBar::softCurrencyText)
        .property("premiumCurrencyText", &BalanceBar::premiumCurrencyText)
        .method("UpdateGold", &BalanceBar::UpdateGold)
        .method("UpdateSoftCurrency", &BalanceBar::UpdateSoftCurrency)
        .method("UpdatePremiumCurrency", &BalanceBar::UpdatePremiumCurrency)
        .method("BalanceText", &BalanceBar::BalanceText);
    platform::RegisterObjectReferences<BalanceBar>();
}
