/*
 * Prices the upgrade button and swaps its sprite between its own and an unavailable one. Setup
 * calls Remember before it touches the sprite, so the kept sprite is the button's own even when
 * nothing called Remember earlier, and a later redraw can put it back.
 */
#include "game/cards/UpgradeButtonLook.h"

#include "game/economy/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

using namespace platform;

void UpgradeButtonLook::Remember(const Button* button) {
    if (known || button == nullptr) return;
    // Without a target graphic known stays false, so a later call can still pick the sprite up.
    if (const Image* look = button->targetGraphic.Get()) {
        upgradeSprite = look->sprite;
        known = true;
    }
}

bool UpgradeButtonLook::Setup(Button* button, Text* priceLabel, int neededSoftCurrency, bool hasEnoughCards,
                              const std::string& unavailableSprite) {
    const CurrencyManager* wallet = CurrencyManager::instance;
    // No wallet counts as not having the price.
    const bool enoughSoft = wallet != nullptr && wallet->HasSoftCurrency(neededSoftCurrency);
    Log::Info("setuping card with : ${0} {1} | ${2}", enoughSoft, neededSoftCurrency, hasEnoughCards);
    if (priceLabel != nullptr) priceLabel->SetText(fmt::format("<sprite=1> {0}", neededSoftCurrency));
    const bool canUpgrade = enoughSoft && hasEnoughCards;
    Remember(button);
    if (button != nullptr)
        if (Image* look = button->targetGraphic.Get(); look != nullptr && known)
            look->sprite = canUpgrade ? upgradeSprite : unavailableSprite;
    return canUpgrade;
}

} // namespace game
