/*
 * Keeps three labels in step with the wallet: each change event passes its new amount to an update
 * method, which writes a sprite tag and the formatted number into its label.
 */
#include "game/ui/BalanceBar.h"

#include "game/economy/CurrencyManager.h"
#include "game/economy/MyUtils.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace game {

using namespace platform;

void BalanceBar::Start() {
    CurrencyManager* wallet = CurrencyManager::instance;
    // Start runs once, so without a wallet at this point the strip neither subscribes nor fills
    // its labels later.
    if (wallet == nullptr) return;
    wallet->OnGoldChange.Subscribe(this, [this](int amount) { UpdateGold(amount); });
    wallet->OnSoftChange.Subscribe(this, [this](int amount) { UpdateSoftCurrency(amount); });
    wallet->OnPremiumChange.Subscribe(this, [this](int amount) { UpdatePremiumCurrency(amount); });
    // The wallet may have announced its loaded balances before this strip started.
    UpdateGold(wallet->GetGold());
    UpdateSoftCurrency(wallet->GetSoftCurrency());
    UpdatePremiumCurrency(wallet->GetPremiumCurrency());
}

// The sprite number picks the icon: 0 for gold, 1 for soft currency, 2 for premium. With sprite 1
// the text starts with "<sprite=1>" and the number follows without a space.
std::string BalanceBar::BalanceText(int sprite, int amount) {
    return fmt::format("<sprite={0}>{1}", sprite, MyUtils::FormatNumber(amount, true));
}

// An amount that arrives while goldText gives no label is dropped; the other two updates treat
// their labels the same way.
void BalanceBar::UpdateGold(int amount) {
    if (Text* label = goldText.Get()) label->SetText(BalanceText(0, amount));
}

void BalanceBar::UpdateSoftCurrency(int amount) {
    if (Text* label = softCurrencyText.Get()) label->SetText(BalanceText(1, amount));
}

void BalanceBar::UpdatePremiumCurrency(int amount) {
    if (Text* label = premiumCurrencyText.Get()) label->SetText(BalanceText(2, amount));
}

} // namespace game
