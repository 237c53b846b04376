#pragma once
// The three balances (gold, nails, gems) in one strip that stays over every screen, kept up to
// date from the wallet's change events.

#include "platform/core/Component.h"

#include <string>

namespace platform {
class Text;
}

namespace game {

class BalanceBar : public platform::Component {
public:
    BalanceBar() {}
    platform::Ref<platform::Text> goldText;
    platform::Ref<platform::Text> softCurrencyText;
    platform::Ref<platform::Text> premiumCurrencyText;

    void UpdateGold(int amount);
    void UpdateSoftCurrency(int amount);
    void UpdatePremiumCurrency(int amount);
    // "<sprite=N>" and the amount in the game's number format.
    static std::string BalanceText(int sprite, int amount);

    RTTR_ENABLE(platform::Component)

protected:
    void Start() override;
};

} // namespace game
