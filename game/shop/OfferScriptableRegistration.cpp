/*
 * Registers SpecialOfferScriptable with rttr under its field names and declares its asset
 * references to the platform. The shop's content rule reports its errors against the string
 * "chest", so that name must stay the same in both places.
 */
#include "game/economy/ChestScriptable.h"
#include "game/shop/OfferScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

RTTR_REGISTRATION {
    using namespace rttr;
    using game::SpecialOfferScriptable;

    registration::class_<SpecialOfferScriptable>("SpecialOfferScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("chest", &SpecialOfferScriptable::chest)
        .property("specialOfferBackground", &SpecialOfferScriptable::specialOfferBackground)
        .property("isBigItem", &SpecialOfferScriptable::isBigItem);
    platform::RegisterAssetReferences<SpecialOfferScriptable>();
}
