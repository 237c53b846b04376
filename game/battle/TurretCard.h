#pragma once
// One turret type: identity, rarity, base stats, effects and upgrade economy, plus the card's
// current level (its long-term progression). Turrets read their combat values through the
// formulas here; the card collection loads, saves and upgrades the level.

#include "game/battle/TurretCardTypes.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/Template.h"

#include <string>

namespace game {

class TurretCard : public platform::DataAsset {
public:
    int DefId = 0;
    std::string turretName;
    std::string cardDescription;
    // Content and tools name this field "cardType": "type" is the key that names an asset's class.
    TurretCardType type = TurretCardType::SINGLE_TARGET;
    TurretCardRarity rarity = TurretCardRarity::COMMON;
    TurretUtilityAbility utilityAbility = TurretUtilityAbility::NONE;
    int cardLevel = 1;
    int cardATK = 10;
    int cardRateOfFire = 10;
    int cardRange = 10;
    bool hasSplash = false;
    int splashAreaRadius = 15;
    float cardCriticalChance = 10.0f;
    float cardCriticalDamageMultiplier = 1.5f;
    bool doesDamageOverTime = false;
    int cardDot = 15;
    float cardDotDuration = 5.0f;
    float cardDotTickRate = 1.0f;
    bool doesSlow = false;
    int cardSlowStrenght = 20;
    int cardSlowDuration = 2;
    float cardUpgradeATKGain = 1.25f;
    float cardUpgradeDOTGain = 1.27f;
    float mergeLevelMultiplier = 1.5f;
    int neededSoftCurrencyToUpgrade = 500;
    int softCurrencyUpgradeIncreasePerLevel = 100;
    const platform::Template* turretModel = nullptr;
    // Sprite names.
    std::string cardBackround;
    std::string cardNameBackground;
    std::string turretImage;

    static constexpr int STARTER_CARD_ID = 1;

    int GetId() const { return DefId; }
    const std::string& GetName() const { return turretName; }
    const platform::Template* GetTurretModel() const { return turretModel; }
    int GetCardDamage() const { return cardATK; }
    int GetCardSpeed() const { return cardRateOfFire; }
    int GetCardRange() const { return cardRange; }

    // The starter card never loads level 0: it is owned from the first run.
    void LoadCardLevel(int savedCardLevel);
    // Called after the card collection charged the price; a utility card upgrades the merge area.
    void LevelUpCard();

    int GetLevelDamage(int level) const;
    int GetLevelDoTDamage(int level) const;
    int GetMergeLevelDamage(int mergeLevel) const;
    int GetMergeLevelDoTDamage(int mergeLevel) const;
    int GetUpgradeDamageDifference() const;
    int GetLevelUpCardAmount() const { return cardLevel + 1; }
    int GetNeededSoftCurrencyToUpgrade() const;

    RTTR_ENABLE(platform::DataAsset)
};

// An empty data-asset type; content may refer to it, nothing reads it.
class TurretBlueprint : public platform::DataAsset {
public:
    RTTR_ENABLE(platform::DataAsset)
};

} // namespace game
