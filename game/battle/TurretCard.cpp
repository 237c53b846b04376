/*
 * Computes a card's combat values and upgrade price from its stored stats, and applies level
 * changes. Damage is built in two steps: the card level gives a whole number first, then the merge
 * level scales that number, so rounding happens at both steps. Both steps end in the clamping
 * conversion below. Levelling up a utility card also passes the change on to the merge area.
 */
#include "game/battle/TurretCard.h"

#include "game/board/MergePlane.h"
#include "platform/core/Log.h"
#include "platform/reflect/EnumName.h"

#include <climits>
#include <cmath>

namespace game {

namespace {

// Powers in double precision from the stored values (a float field widens first), then the
// truncation or floor the formula names. Clamped into int range so absurd designer data cannot
// overflow the conversion.
int TruncateToInt(double value) {
    // The negated comparison also catches NaN, which becomes 0; very low values become INT_MIN.
    if (!(value > -2147483648.0)) return value != value ? 0 : INT_MIN;
    if (value >= 2147483647.0) return INT_MAX;
    return static_cast<int>(value);
}

int FloorToInt(double value) {
    // Floor and truncation differ only below zero: -1.5 gives -2 here but -1 when truncated.
    return TruncateToInt(std::floor(value));
}

} // namespace

void TurretCard::LoadCardLevel(int savedCardLevel) {
    cardLevel = (DefId == STARTER_CARD_ID && savedCardLevel == 0) ? 1 : savedCardLevel;
}

void TurretCard::LevelUpCard() {
    // The level rises before the early returns, so it stays raised even when no merge area exists.
    ++cardLevel;
    platform::Log::Info("leveling {0} | {1}", platform::EnumName(type), platform::EnumName(utilityAbility));
    if (type != TurretCardType::UTILITY) return;
    MergePlane* plane = MergePlane::instance;
    if (plane == nullptr) {
        platform::Log::Warning("leveling {0}: no merge area in the scene to upgrade", turretName);
        return;
    }
    if (utilityAbility == TurretUtilityAbility::UPGRADE_MERGE) plane->UpgradeMergeLevel();
    if (utilityAbility == TurretUtilityAbility::UNLOCK_SLOT) plane->UnlockNextSlotInOrder();
}

int TurretCard::GetLevelDamage(int level) const {
    // With attack 10 and gain 1.25, level 2 gives 10 * 2^1.25 = 23.78, so 23.
    return TruncateToInt(cardATK *
                         std::pow(static_cast<double>(level), static_cast<double>(cardUpgradeATKGain)));
}

int TurretCard::GetLevelDoTDamage(int level) const {
    return TruncateToInt(cardDot *
                         std::pow(static_cast<double>(level), static_cast<double>(cardUpgradeDOTGain)));
}

int TurretCard::GetMergeLevelDamage(int mergeLevel) const {
    // The exponent is one less than the merge level, so merge level 1 keeps the card damage. With
    // multiplier 1.5 and card damage 23, merge level 3 gives 2.25 * 23 = 51.75, so 51.
    return FloorToInt(std::pow(static_cast<double>(mergeLevelMultiplier), mergeLevel - 1.0) *
                      GetLevelDamage(cardLevel));
}

int TurretCard::GetMergeLevelDoTDamage(int mergeLevel) const {
    // The exponent here is the merge level itself, so the multiplier already applies at merge
    // level 1: 36 becomes 54 with 1.5.
    return FloorToInt(std::pow(static_cast<double>(mergeLevelMultiplier), static_cast<double>(mergeLevel)) *
                      GetLevelDoTDamage(cardLevel));
}

int TurretCard::GetUpgradeDamageDifference() const {
    // Subtracts two values already truncated, so the result matches the whole numbers the levels
    // give: 39 - 23 = 16 from level 2 to 3 with the default stats.
    return GetLevelDamage(cardLevel + 1) - GetLevelDamage(cardLevel);
}

int TurretCard::GetNeededSoftCurrencyToUpgrade() const {
    // Level 0 costs no soft currency; from level 1 the price grows linearly, so the defaults give
    // 500 + 3 * 100 = 800 at level 3.
    if (cardLevel == 0) return 0;
    return neededSoftCurrencyToUpgrade + cardLevel * softCurrencyUpgradeIncreasePerLevel;
}

} // namespace game
