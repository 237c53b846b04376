#include "vyre/debug/DebugItem.h"

#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace Vyre {

void DebugItem::FormatTime(double seconds, std::string& out) {
    out.clear();
    // Milliseconds, rounded as a duration would be; a clock that is not a number shows zero.
    double ms = std::isfinite(seconds) && seconds > 0 ? std::floor(seconds * 1000.0 + 0.5) : 0.0;
    const double msPerDay = 86'400'000.0;
    ms = std::fmod(ms, msPerDay);
    const auto total = static_cast<std::int64_t>(ms);
    fmt::format_to(std::back_inserter(out), "{:02}:{:02}:{:02}:{:03}", total / 3'600'000, total / 60'000 % 60,
                   total / 1000 % 60, total % 1000);
}

} // namespace Vyre
