/*
 * Pins the exact strings MyUtils produces for amounts, countdowns, rarities and currencies. Most
 * tests run a table of inputs through one function and compare with EXPECT, so a wrong row does
 * not hide the rows after it, and the input is streamed into the message to identify it. The tests
 * share no state.
 */
#include "game/economy/MyUtils.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace game;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// From 1000 up, roundDown cuts the number after three decimals, while false rounds it to the
// nearest: 1001.5 gives 1.001K or 1.002K.
struct NumberCase {
    double number;
    bool roundDown;
    const char* text;
};

// A scaled amount keeps at most three decimals and loses trailing zeros, so 1010 reads 1.01K. The
// suffix must fit the rounded value: 999999.5 is 999.9995 thousand, which rounds to 1000 and so
// becomes 1M, but stays 999.999K when cut. Zero never shows a minus sign, and infinity and NaN
// have no digits at all.
TEST(MyUtilsFormatNumber, WritesAmountsByTheRules) {
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {0, true, "0"},
        {-0.0, true, "0"},
        {-5, true, "-5"},
        {0.4, false, "0"},
        {0.5, true, "1"}, // below 1000 the number rounds to nearest whatever roundDown says
        {999, true, "999"},
        {999.4, false, "999"},
        {999.5, true, "1000"}, // rounded past 999 but still written without a suffix
        {1000, true, "1K"},
        {1001, true, "1.001K"},
        {1001.5, true, "1.001K"},
        {1001.5, false, "1.002K"},
        {1500, true, "1.5K"},
        {1010, true, "1.01K"},
        {12345.678, true, "12.345K"},
        {12345.678, false, "12.346K"},
        {999999, true, "999.999K"},
        {999999.5, true, "999.999K"},
        {999999.5, false, "1M"}, // rounding up into the next group
        {1e6, false, "1M"},
        {1234567, true, "1.234M"},
        {1234567, false, "1.235M"},
        {1e9, true, "1B"},
        {-1500, false, "-1.5K"},
        {1e36, false, "1HH"}, // inexact powers of ten must not round up to 1.001
        {1e93, true, "1??"},  // past the table
        {std::numeric_limits<double>::max(), true, "179.769??"},
        {inf, true, "??"},
        {-inf, true, "-??"},
        {std::nan(""), true, "??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::FormatNumber(c.number, c.roundDown), c.text)
            << c.number << " roundDown " << c.roundDown;
    }
}

// The thirty suffixes run from K at 10^3 to AAA at 10^90, one for every three powers of ten. The
// double letters go from TT straight to VV, so a suffix cannot be computed from the alphabet
// alone.
TEST(MyUtilsFormatNumber, EveryGroupTakesItsSuffixFromItsFirstToItsLastAmount) {
    const char* suffixes[] = {"K",  "M",  "B",  "T",  "AA", "BB", "CC", "DD", "EE", "FF",
                              "GG", "HH", "II", "JJ", "KK", "LL", "MM", "NN", "OO", "PP",
                              "QQ", "RR", "SS", "TT", "VV", "WW", "XX", "YY", "ZZ", "AAA"};
    for (int group = 1; group <= 30; ++group) {
        // Large powers of ten are not exact in a double. A value slightly below the true power
        // must still read 1 with this group's suffix, even when cutting.
        const double first = std::pow(10.0, 3 * group);
        const std::string suffix = suffixes[group - 1];
        std::string one = "1", top = "999.999";
        one += suffix;
        top += suffix;
        for (bool roundDown : {true, false}) {
            EXPECT_EQ(MyUtils::FormatNumber(first, roundDown), one) << group;
            // The last amount of the group with three decimals: cutting must not drop it to
            // 999.998, nor rounding lift it into the next group.
            EXPECT_EQ(MyUtils::FormatNumber(first * 999.999, roundDown), top) << group;
        }
    }
}

struct CountdownCase {
    double seconds;
    const char* format;
    const char* text;
};

// An empty format means the constant form, which puts days and a dot in front only when there is
// at least one day; hh\:mm\:ss drops them. For 93784 seconds, one day leaves 7384, two hours leave
// 184, and that is 3 minutes 4 seconds: 1.02:03:04. Infinity stops at the longest span that signed
// 64-bit ticks of 100 ns can hold.
TEST(MyUtilsFormatCountdown, WritesTheTwoCallerFormatsAtTheirBoundaries) {
    const CountdownCase cases[] = {
        {0, "hh\\:mm\\:ss", "00:00:00"},
        {59.999, "hh\\:mm\\:ss", "00:00:59"}, // the fraction is cut off, not rounded
        {60, "hh\\:mm\\:ss", "00:01:00"},
        {3599, "hh\\:mm\\:ss", "00:59:59"},
        {3600, "hh\\:mm\\:ss", "01:00:00"},
        {86399, "hh\\:mm\\:ss", "23:59:59"},
        {86400, "hh\\:mm\\:ss", "00:00:00"}, // whole days are not shown
        {90061, "hh\\:mm\\:ss", "01:01:01"},
        {0, "", "00:00:00"},
        {0.9, "", "00:00:00"},
        {14400, "", "04:00:00"},
        {86399, "", "23:59:59"},
        {86400, "", "1.00:00:00"},
        {90061, "", "1.01:01:01"},
        {93784, "", "1.02:03:04"},
        {864000, "", "10.00:00:00"},
        {93784, "c", "1.02:03:04"},
        // A countdown that ran out reads zero rather than a negative or garbage span.
        {-5, "hh\\:mm\\:ss", "00:00:00"},
        {-90061, "", "00:00:00"},
        {std::nan(""), "", "00:00:00"},
        {std::numeric_limits<double>::infinity(), "", "10675199.02:48:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::FormatCountdown(c.seconds, c.format), c.text)
            << c.seconds << " '" << c.format << "'";
    }
}

// A single letter standing alone needs the % in front, longer runs pad with zeros (ddd gives 001),
// and text in quotes or after a backslash is copied. A bare colon between specifiers is copied
// too.
TEST(MyUtilsFormatCountdown, ReadsCustomSpecifiersAndLiterals) {
    const CountdownCase cases[] = {
        {93784, "mm\\:ss", "03:04"},   {93784, "%h", "2"},
        {93784, "d\\.hh", "1.02"},     {93784, "ddd", "001"},
        {93784, "'T-'h' h'", "T-2 h"}, {93784, "h:m:s", "2:3:4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::FormatCountdown(c.seconds, c.format), c.text) << c.format;
    }
}

// The formats fail in different ways: a run of h that is too long, an unescaped dot with ff, a
// backslash with nothing after it, an open quote and a lone %. The caller still gets a usable
// text, days included.
TEST(MyUtilsFormatCountdown, AnUnreadableFormatWarnsAndFallsBackToTheConstantForm) {
    for (const char* format : {"hhh", "hh\\:mm\\:ss.ff", "hh\\", "'open", "%"}) {
        // A new capture for each format, so that a warning about an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(MyUtils::FormatCountdown(93784, format), "1.02:03:04") << format;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, format)) << format;
    }
}

// UTILITY and a value outside the listed rarities share the fallback: white and the unknown icon.
TEST(MyUtilsRarity, ColoursTagsAndIcons) {
    struct Case {
        TurretCardRarity rarity;
        const char* colour;
        const char* icon;
    };
    const Case cases[] = {
        {TurretCardRarity::COMMON, "#FFFFFF", "Cards/card_icon_common"},
        {TurretCardRarity::UNCOMMON, "#CDFFC4", "Cards/card_icon_uncommon"},
        {TurretCardRarity::RARE, "#84B7CC", "Cards/card_icon_rare"},
        {TurretCardRarity::EPIC, "#D981FF", "Cards/card_icon_epic"},
        {TurretCardRarity::LEGENDARY, "#FBBD54", "Cards/card_icon_legendary"},
        {TurretCardRarity::UTILITY, "#FFFFFF", "Cards/card_icon_unknown"},
        {static_cast<TurretCardRarity>(42), "#FFFFFF", "Cards/card_icon_unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MyUtils::GetRariryColor(c.rarity), c.colour) << static_cast<int>(c.rarity);
        EXPECT_EQ(MyUtils::GetCardIconByRarity(c.rarity), c.icon) << static_cast<int>(c.rarity);
    }
    // The leading space is part of the result, so callers can append it directly to a word.
    EXPECT_EQ(MyUtils::ColorizeStringByRarity("Gems", TurretCardRarity::COMMON),
              " <color=#FFFFFF>Gems</color>");
    EXPECT_EQ(MyUtils::ColorizeStringByRarity("x3", TurretCardRarity::EPIC), " <color=#D981FF>x3</color>");
}

// Unlike rarities, currencies have no fallback icon: NONE and the unlisted value 9 both give an
// empty path.
TEST(MyUtilsCurrency, IconPaths) {
    EXPECT_EQ(MyUtils::GetCurrencyIcon(CurrencyType::GOLD), "Currency/currency_gold");
    EXPECT_EQ(MyUtils::GetCurrencyIcon(CurrencyType::PREMIUM), "Currency/currency_gem");
    EXPECT_EQ(MyUtils::GetCurrencyIcon(CurrencyType::SOFT), "Currency/currency_nails");
    EXPECT_EQ(MyUtils::GetCurrencyIcon(CurrencyType::NONE), "");
    EXPECT_EQ(MyUtils::GetCurrencyIcon(static_cast<CurrencyType>(9)), "");
}

} // namespace
