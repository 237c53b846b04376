/*
 * Answers from the fixed time and offset where these are set, otherwise from the system.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace platform {
namespace {
std::optional<Clock::TimePoint> fixedNow;
std::optional<std::chrono::seconds> fixedOffset;
} // namespace

Clock::TimePoint Clock::UtcNow() {
    return fixedNow ? *fixedNow : std::chrono::system_clock::now();
}

std::chrono::seconds Clock::LocalOffset(TimePoint at) {
    if (fixedOffset) return *fixedOffset;
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, so 3600 for UTC+1.
    return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::SetFixed(std::optional<TimePoint> utcNow, std::optional<std::chrono::seconds> offset) {
    // Both are replaced together: nullopt for one puts that one back on the real clock.
    fixedNow = utcNow;
    fixedOffset = offset;
}

void Clock::Advance(std::chrono::seconds by) {
    if (fixedNow) *fixedNow += by;
}

} // namespace platform
