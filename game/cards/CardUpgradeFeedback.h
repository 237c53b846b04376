#pragma once
// The short floating messages the card popups answer a press with: why a card cannot be levelled
// or selected yet, and the new level after a level-up. A greyed button alone leaves the player
// guessing which of the two prices is short.

#include <functional>
#include <string>

namespace game {

class TurretCard;

class CardUpgradeFeedback {
public:
    static constexpr const char* NOT_ENOUGH_CARDS_TEXT = "Not enough cards!";
    static constexpr const char* NOT_ENOUGH_NAILS_TEXT = "Not enough nails!";
    static constexpr const char* MAX_LEVEL_TEXT = "Highest level reached!";
    static constexpr const char* NOT_FOUND_TEXT = "Find this card first!";

    // Why an upgrade is refused, the copies checked first as the level-up does; empty when
    // nothing stands in the way.
    static std::string RefusalText(const TurretCard* card, bool hasEnoughCards, int neededSoftCurrency);
    // "Kraken's Eye reached level 3!"
    static std::string LevelUpText(const TurretCard* card);
    static void Show(const std::string& text);
    // An upgrade press on either card popup: refused with the reason, or run and answered with the
    // new level (or, when the level did not move after all, with what stood in the way).
    static void PressUpgrade(TurretCard* card, bool canUpgrade, bool hasEnoughCards,
                             const std::function<void()>& upgrade);
};

} // namespace game
