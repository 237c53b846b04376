/*
 * Turns the outcome of an upgrade press into one floating line. PressUpgrade either refuses with a
 * reason or runs the given action and judges it by the card's level before and after. The text
 * builders only return strings; Show displays them and skips an empty one.
 */
#include "game/cards/CardUpgradeFeedback.h"

#include "game/battle/FloatingNotificationTextBehaviour.h"
#include "game/battle/TurretCard.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/TurretsCardManager.h"

#include <fmt/format.h>

namespace game {

std::string CardUpgradeFeedback::RefusalText(const TurretCard* card, bool hasEnoughCards,
                                             int neededSoftCurrency) {
    if (card == nullptr) return NOT_FOUND_TEXT;
    if (TurretsCardManager::IsMaxLevel(card)) return MAX_LEVEL_TEXT;
    if (!hasEnoughCards) return NOT_ENOUGH_CARDS_TEXT;
    const CurrencyManager* wallet = CurrencyManager::instance;
    // A missing wallet counts as too few nails.
    if (wallet == nullptr || !wallet->HasSoftCurrency(neededSoftCurrency)) return NOT_ENOUGH_NAILS_TEXT;
    return {};
}

std::string CardUpgradeFeedback::LevelUpText(const TurretCard* card) {
    return card != nullptr ? fmt::format("{0} reached level {1}!", card->turretName, card->cardLevel)
                           : std::string();
}

void CardUpgradeFeedback::Show(const std::string& text) {
    if (!text.empty())
        FloatingNotificationTextProvider::ShowText(text, FloatingNotificationTextProvider::NOTICE_SECONDS);
}

void CardUpgradeFeedback::PressUpgrade(TurretCard* card, bool canUpgrade, bool hasEnoughCards,
                                       const std::function<void()>& upgrade) {
    // The card must not be null: unlike the text builders, this reads it without a check.
    const int neededSoft = card->GetNeededSoftCurrencyToUpgrade();
    if (!canUpgrade) {
        Show(RefusalText(card, hasEnoughCards, neededSoft));
        return;
    }
    // The action returns nothing, so the level tells: 2 then 3 is a level-up, 2 then 2 a refusal.
    const int before = card->cardLevel;
    if (upgrade) upgrade();
    Show(card->cardLevel > before ? LevelUpText(card) : RefusalText(card, false, neededSoft));
}

} // namespace game
