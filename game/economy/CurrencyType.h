#pragma once
// The kinds of value the wallet holds. The numbers are stored in reward records and shown in log
// lines; NONE marks a card reward, which is no currency.

namespace game {

enum class CurrencyType : int { PREMIUM = 0, SOFT = 1, GOLD = 2, NONE = 3 };

} // namespace game
