#pragma once
// The upgrade button both card popups share: its price, and a look that tells "can level the card
// now" from "cannot yet". The button stays pressable either way, so the press can say what is
// missing. The popup is filled while still hidden, before it wakes, so the button's own sprite is
// read at whichever comes first.

#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class UpgradeButtonLook {
public:
    // Keeps the button's own sprite, once.
    void Remember(const platform::Button* button);
    // Writes the price and shows the look; returns whether the card can be levelled now.
    bool Setup(platform::Button* button, platform::Text* priceLabel, int neededSoftCurrency,
               bool hasEnoughCards, const std::string& unavailableSprite);

private:
    std::string upgradeSprite;
    bool known = false;
};

} // namespace game
