// The card record, its enumerations and the empty blueprint asset.
#include "game/battle/TurretCard.h"
#include "platform/assets/AssetReferences.h"

#include <rttr/registration>

// Runs during static initialization, before main, and binds the card to RTTR by string. Those
// strings are the lookup keys, so renaming a C++ member is harmless while its string stays, but
// changing a string breaks whatever looks it up. "type" and "cardType" reach the same member:
// writing through one changes what the other reads, and code that walks the properties meets the
// value twice. The raw-pointer policy makes a reflected construction return a plain pointer
// instead of RTTR's default shared pointer, so whoever creates the object must manage its
// lifetime. A new field or enumerator stays invisible to reflection until it is added here.
RTTR_REGISTRATION {
    using namespace rttr;
    using namespace game;

    registration::enumeration<TurretCardType>("TurretCardType")(
        value("SINGLE_TARGET", TurretCardType::SINGLE_TARGET), value("SPLASH", TurretCardType::SPLASH),
        value("DOT", TurretCardType::DOT), value("FREEZE", TurretCardType::FREEZE),
        value("UTILITY", TurretCardType::UTILITY));
    registration::enumeration<TurretCardRarity>("TurretCardRarity")(
        value("COMMON", TurretCardRarity::COMMON), value("UNCOMMON", TurretCardRarity::UNCOMMON),
        value("RARE", TurretCardRarity::RARE), value("EPIC", TurretCardRarity::EPIC),
        value("LEGENDARY", TurretCardRarity::LEGENDARY), value("UTILITY", TurretCardRarity::UTILITY));
    registration::enumeration<TurretUtilityAbility>("TurretUtilityAbility")(
        value("NONE", TurretUtilityAbility::NONE), value("UNLOCK_SLOT", TurretUtilityAbility::UNLOCK_SLOT),
        value("UPGRADE_MERGE", TurretUtilityAbility::UPGRADE_MERGE));

    registration::class_<TurretCard>("TurretCard")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property("DefId", &TurretCard::DefId)
        .property("turretName", &TurretCard::turretName)
        .property("cardDescription", &TurretCard::cardDescription)
        .property("type", &TurretCard::type)
        // The name content used while "type" was the content class key; kept so that content still reads.
        .property("cardType", &TurretCard::type)
        .property("rarity", &TurretCard::rarity)
        .property("utilityAbility", &TurretCard::utilityAbility)
        .property("cardLevel", &TurretCard::cardLevel)
        .property("cardATK", &TurretCard::cardATK)
        .property("cardRateOfFire", &TurretCard::cardRateOfFire)
        .property("cardRange", &TurretCard::cardRange)
        .property("hasSplash", &TurretCard::hasSplash)
        .property("splashAreaRadius", &TurretCard::splashAreaRadius)
        .property("cardCriticalChance", &TurretCard::cardCriticalChance)
        .property("cardCriticalDamageMultiplier", &TurretCard::cardCriticalDamageMultiplier)
        .property("doesDamageOverTime", &TurretCard::doesDamageOverTime)
        .property("cardDot", &TurretCard::cardDot)
        .property("cardDotDuration", &TurretCard::cardDotDuration)
        .property("cardDotTickRate", &TurretCard::cardDotTickRate)
        .property("doesSlow", &TurretCard::doesSlow)
        .property("cardSlowStrenght", &TurretCard::cardSlowStrenght)
        .property("cardSlowDuration", &TurretCard::cardSlowDuration)
        .property("cardUpgradeATKGain", &TurretCard::cardUpgradeATKGain)
        .property("cardUpgradeDOTGain", &TurretCard::cardUpgradeDOTGain)
        .property("mergeLevelMultiplier", &TurretCard::mergeLevelMultiplier)
        .property("neededSoftCurrencyToUpgrade", &TurretCard::neededSoftCurrencyToUpgrade)
        .property("softCurrencyUpgradeIncreasePerLevel", &TurretCard::softCurrencyUpgradeIncreasePerLevel)
        .property("turretModel", &TurretCard::turretModel)
        .property("cardBackround", &TurretCard::cardBackround)
        .property("cardNameBackground", &TurretCard::cardNameBackground)
        .property("turretImage", &TurretCard::turretImage)
        .method("GetId", &TurretCard::GetId)
        .method("GetName", &TurretCard::GetName)
        .method("GetTurretModel", &TurretCard::GetTurretModel)
        .method("GetCardDamage", &TurretCard::GetCardDamage)
        .method("GetCardSpeed", &TurretCard::GetCardSpeed)
        .method("GetCardRange", &TurretCard::GetCardRange)
        .method("LoadCardLevel", &TurretCard::LoadCardLevel)
        .method("LevelUpCard", &TurretCard::LevelUpCard)
        .method("GetLevelDamage", &TurretCard::GetLevelDamage)
        .method("GetLevelDoTDamage", &TurretCard::GetLevelDoTDamage)
        .method("GetMergeLevelDamage", &TurretCard::GetMergeLevelDamage)
        .method("GetMergeLevelDoTDamage", &TurretCard::GetMergeLevelDoTDamage)
        .method("GetUpgradeDamageDifference", &TurretCard::GetUpgradeDamageDifference)
        .method("GetLevelUpCardAmount", &TurretCard::GetLevelUpCardAmount)
        .method("GetNeededSoftCurrencyToUpgrade", &TurretCard::GetNeededSoftCurrencyToUpgrade);
    platform::RegisterAssetReferences<TurretCard>();

    registration::class_<TurretBlueprint>("TurretBlueprint").constructor<>()(policy::ctor::as_raw_ptr);
    platform::RegisterAssetReferences<TurretBlueprint>();
}
