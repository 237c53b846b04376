#pragma once
// How every screen writes amounts, countdowns, rarities and currency kinds: short amount texts
// with a thousands suffix, countdown labels, rarity colour tags and the icon sprite paths. The gold
// label, the boost timers, the shop cooldowns, the chest popup and the reward popup all go through
// here so that they read the same.

#include "game/battle/TurretCardTypes.h"
#include "game/economy/CurrencyType.h"

#include <string>
#include <string_view>

namespace game {

class MyUtils {
public:
    MyUtils() = delete;

    // 0, then whole numbers below 1000 ("999"), then the amount in thousands groups with up to
    // three decimals and the group's suffix: 1000 "1K", 1001 "1.001K", 1500 "1.5K", 1e6 "1M".
    // roundDown picks whether the dropped digits round down or up. Groups past the suffix table
    // take "??" as their suffix; NaN and the infinities read "??" ("-??").
    static std::string FormatNumber(double number, bool roundDown);

    // The whole seconds of a duration in a time-span format. "" (or "c") is the constant form
    // [d.]hh:mm:ss; otherwise the format is custom: d to dddddddd days, h/hh hours of the day,
    // m/mm minutes, s/ss seconds, "\x" and '...' literals, "%" before a lone specifier; other
    // non-letters are written as they are. An unknown format logs a warning and falls back to the
    // constant form. A countdown that has run out (negative, or no number) reads as zero.
    static std::string FormatCountdown(double seconds, std::string_view stringFormat);

    // " <color=#RRGGBB>value</color>", with the leading space the labels are laid out for.
    static std::string ColorizeStringByRarity(std::string_view value, TurretCardRarity rarity);
    // "#" and six hex digits; UTILITY (and any value without a colour) is white.
    static std::string GetRariryColor(TurretCardRarity rarity);

    // Sprite resource paths, as image components take them.
    static std::string GetCardIconByRarity(TurretCardRarity rarity);
    // "" for NONE: no sprite.
    static std::string GetCurrencyIcon(CurrencyType type);
};

} // namespace game
