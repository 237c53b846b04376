#include "game/economy/MyUtils.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <iterator>
#include <optional>

namespace game {

namespace {

// Thousands group a (1 = thousands) takes NUMBER_SUFFIXES[a - 1]; there is no "UU".
constexpr int SUFFIX_COUNT = 30;
constexpr const char* NUMBER_SUFFIXES[SUFFIX_COUNT] = {
    "K",  "M",  "B",  "T",  "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK",
    "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "VV", "WW", "XX", "YY", "ZZ", "AAA"};
constexpr const char* UNKNOWN_SUFFIX = "??";

// Division by a power of ten is off by a few ulps for large groups; without this, 1e36 rounded
// up would read "1.001" of its group instead of "1".
constexpr double SNAP_TOLERANCE = 1e-12;

// The largest duration a time span holds; longer countdowns read as this one rather than overflow.
constexpr std::int64_t MAX_COUNTDOWN_SECONDS = 922337203685;

void AppendThousandths(std::string& text, std::int64_t thousandths) {
    text += std::to_string(thousandths / 1000);
    int fraction = static_cast<int>(thousandths % 1000);
    if (fraction == 0) return;
    char digits[4] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                      static_cast<char>('0' + fraction % 10), '\0'};
    int length = 3;
    while (digits[length - 1] == '0')
        --length;
    text += '.';
    text.append(digits, static_cast<std::size_t>(length));
}

struct Span {
    std::int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;
};

Span ToSpan(double seconds) {
    std::int64_t total = 0;
    if (seconds > 0) { // also false for NaN
        total = seconds >= static_cast<double>(MAX_COUNTDOWN_SECONDS) ? MAX_COUNTDOWN_SECONDS
                                                                      : static_cast<std::int64_t>(seconds);
    }
    Span span;
    span.days = total / 86400;
    span.hours = static_cast<int>(total / 3600 % 24);
    span.minutes = static_cast<int>(total / 60 % 60);
    span.seconds = static_cast<int>(total % 60);
    return span;
}

void AppendConstant(fmt::memory_buffer& out, const Span& span) {
    if (span.days > 0) fmt::format_to(std::back_inserter(out), "{}.", span.days);
    fmt::format_to(std::back_inserter(out), "{:02}:{:02}:{:02}", span.hours, span.minutes, span.seconds);
}

// Writes span in a custom format; returns the position of the first character it cannot read.
std::optional<std::size_t> AppendCustom(fmt::memory_buffer& out, const Span& span, std::string_view format) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '\\') {
            if (i + 1 >= format.size()) return i;
            out.push_back(format[i + 1]);
            i += 2;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos) return i;
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '%') {
            if (i + 1 >= format.size() || format[i + 1] == '%') return i;
            ++i;
        } else if (c == 'd' || c == 'h' || c == 'm' || c == 's') {
            std::size_t run = 1;
            while (i + run < format.size() && format[i + run] == c)
                ++run;
            if (run > (c == 'd' ? 8u : 2u)) return i;
            const std::int64_t value = c == 'd'   ? span.days
                                       : c == 'h' ? span.hours
                                       : c == 'm' ? span.minutes
                                                  : span.seconds;
            fmt::format_to(std::back_inserter(out), "{:0{}}", value, run);
            i += run;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return i;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace

std::string MyUtils::FormatNumber(double number, bool roundDown) {
    if (std::isnan(number)) return UNKNOWN_SUFFIX;
    if (number < 0) {
        std::string text = "-";
        text += FormatNumber(-number, roundDown);
        return text;
    }
    if (number == 0) return "0";
    // Whole number, half away from zero; the one grouping separator it could need (999.5 gives
    // "1,000") is dropped anyway.
    if (number < 1000) return std::to_string(static_cast<int>(std::round(number)));
    if (std::isinf(number)) return UNKNOWN_SUFFIX;

    // Should log10 land on the wrong side of a power of ten, the snap and the carry below still
    // give the right group.
    int group = static_cast<int>(std::floor(std::log10(number)) / 3);

    // Thousandths of the group: 1001.5 is 1001.5 thousandths of a K. Dividing by 1000^(group - 1) rather
    // than multiplying by 1000 first keeps the largest doubles finite.
    double scaled = number / std::pow(10.0, 3 * (group - 1));
    const double nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) <= scaled * SNAP_TOLERANCE) scaled = nearest;
    auto thousandths = static_cast<std::int64_t>(roundDown ? std::floor(scaled) : std::ceil(scaled));
    thousandths = std::max<std::int64_t>(thousandths, 1000);
    // Rounding up 999,999.5 reaches a whole next group: "1M", not "1000K".
    if (thousandths >= 1000000) {
        thousandths /= 1000;
        ++group;
    }

    std::string text;
    AppendThousandths(text, thousandths);
    text += group >= 1 && group <= SUFFIX_COUNT ? NUMBER_SUFFIXES[group - 1] : UNKNOWN_SUFFIX;
    return text;
}

std::string MyUtils::FormatCountdown(double seconds, std::string_view stringFormat) {
    const Span span = ToSpan(seconds);
    fmt::memory_buffer out;
    if (stringFormat.empty() || stringFormat == "c" || stringFormat == "t" || stringFormat == "T") {
        AppendConstant(out, span);
    } else if (const auto bad = AppendCustom(out, span, stringFormat)) {
        platform::Log::Warning("FormatCountdown: cannot read the time-span format \"{0}\" at character {1}; "
                               "writing the constant form",
                               stringFormat, *bad);
        out.clear();
        AppendConstant(out, span);
    }
    return fmt::to_string(out);
}

std::string MyUtils::ColorizeStringByRarity(std::string_view value, TurretCardRarity rarity) {
    std::string text = " <color=";
    text += GetRariryColor(rarity);
    text += '>';
    text += value;
    text += "</color>";
    return text;
}

std::string MyUtils::GetRariryColor(TurretCardRarity rarity) {
    switch (rarity) {
    case TurretCardRarity::COMMON:
        return "#FFFFFF";
    case TurretCardRarity::UNCOMMON:
        return "#CDFFC4";
    case TurretCardRarity::RARE:
        return "#84B7CC";
    case TurretCardRarity::EPIC:
        return "#D981FF";
    case TurretCardRarity::LEGENDARY:
        return "#FBBD54";
    default:
        return "#FFFFFF";
    }
}

std::string MyUtils::GetCardIconByRarity(TurretCardRarity rarity) {
    switch (rarity) {
    case TurretCardRarity::COMMON:
        return "Cards/card_icon_common";
    case TurretCardRarity::UNCOMMON:
        return "Cards/card_icon_uncommon";
    case TurretCardRarity::RARE:
        return "Cards/card_icon_rare";
    case TurretCardRarity::EPIC:
        return "Cards/card_icon_epic";
    case TurretCardRarity::LEGENDARY:
        return "Cards/card_icon_legendary";
    default:
        return "Cards/card_icon_unknown";
    }
}

std::string MyUtils::GetCurrencyIcon(CurrencyType type) {
    switch (type) {
    case CurrencyType::GOLD:
        return "Currency/currency_gold";
    case CurrencyType::PREMIUM:
        return "Currency/currency_gem";
    case CurrencyType::SOFT:
        return "Currency/currency_nails";
    default:
        return "";
    }
}

} // namespace game
