// What the shop's content must keep. An offer is paid for: an offer of the free (ad-claimable)
// chest or of a chest that costs nothing would hand out free chests with no cooldown at all.
#include "game/economy/ChestScriptable.h"
#include "game/shop/PremiumCurrencyScriptable.h"
#include "game/shop/SoftCurrencyScriptable.h"
#include "game/shop/OfferScriptable.h"
#include "platform/assets/FieldRules.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace game;
    using platform::FieldError;
    using platform::FieldRules;
    using platform::Status;

    FieldRules::Object<SpecialOfferScriptable>([](const SpecialOfferScriptable& offer) -> Status {
        if (offer.chest == nullptr) return FieldError("chest", "a special offer needs the chest it grants");
        if (offer.chest->obtainViaAd)
            return FieldError("chest", "a special offer cannot be the ad-claimable chest \"" +
                                           offer.chest->chestName + "\"");
        if (offer.chest->cost <= 0 || offer.chest->currencyType == CurrencyType::NONE)
            return FieldError("chest", "the chest of a special offer must cost something (\"" +
                                           offer.chest->chestName + "\" costs " +
                                           std::to_string(offer.chest->cost) + ")");
        return {};
    });
    FieldRules::AtLeast<PremiumCurrencyScriptable>("amount", 0);
    FieldRules::AtLeast<PremiumCurrencyScriptable>("adCooldown", 0);
    FieldRules::AtLeast<SoftCurrencyScriptable>("amount", 0);
    FieldRules::AtLeast<SoftCurrencyScriptable>("cost", 0);
}
