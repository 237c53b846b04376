/*
 * Describes the soft currency pack to RTTR, so that its fields can be filled and read by name, and
 * then registers the type's asset references.
 */
#include "game/shop/SoftCurrencyScriptable.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// A field added to the class stays invisible to lookups by name until it gets its own line here.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::SoftCurrencyScriptable;

    registration::class_<SoftCurrencyScriptable>("SoftCurrencyScriptable")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("softCurrencyId", &SoftCurrencyScriptable::softCurrencyId)
        .property("softCurrencyName", &SoftCurrencyScriptable::softCurrencyName)
        .property("softCurrencyImage", &SoftCurrencyScriptable::softCurrencyImage)
        .property("isBigItem", &SoftCurrencyScriptable::isBigItem)
        .property("currencyTypeCost", &SoftCurrencyScriptable::currencyTypeCost)
        .property("cost", &SoftCurrencyScriptable::cost)
        .property("amount", &SoftCurrencyScriptable::amount);
    platform::RegisterAssetReferences<SoftCurrencyScriptable>();
}
