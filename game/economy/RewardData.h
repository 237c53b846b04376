#pragma once
// One line of what an opened chest yields: a number of copies of one card (currencyType NONE),
// or an amount of a currency (cardId -1). Made by the chest, then only read by the wallet and the
// reward popup.

#include "game/battle/TurretCardTypes.h"
#include "game/economy/CurrencyType.h"

namespace game {

struct RewardData {
    int cardId = -1;
    CurrencyType currencyType = CurrencyType::NONE;
    TurretCardRarity cardRarity = TurretCardRarity::COMMON;
    int amount = 0;

    static constexpr int NO_CARD = -1;

    RewardData() = default;
    RewardData(int cardId_, TurretCardRarity cardRarity_, CurrencyType currencyType_, int amount_)
        : cardId(cardId_), currencyType(currencyType_), cardRarity(cardRarity_), amount(amount_) {}

    int GetCardId() const { return cardId; }
    TurretCardRarity GetCardRarity() const { return cardRarity; }
    CurrencyType GetCurrencyType() const { return currencyType; }
    int GetAmount() const { return amount; }
    bool IsCardReward() const { return currencyType == CurrencyType::NONE; }

    bool operator==(const RewardData&) const = default;
};

} // namespace game
