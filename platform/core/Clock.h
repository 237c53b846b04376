#pragma once
// Wall clock: UTC now and the local time zone's offset. Tests and tools can fix both, to check
// what saved times do across a time-zone change or a clock moved backwards.

#include <chrono>
#include <optional>
#include <string>

namespace platform {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Offset of local time from UTC at the given moment (daylight saving included).
    static std::chrono::seconds LocalOffset(TimePoint at);
    static std::chrono::seconds LocalOffsetNow() { return LocalOffset(UtcNow()); }
    // Local wall-clock time as a point on the same scale (UTC + offset).
    static TimePoint LocalNow() { return UtcNow() + LocalOffsetNow(); }

    // Fixes now and/or the zone offset; SetFixed(nullopt, nullopt) returns to the real clock.
    static void SetFixed(std::optional<TimePoint> utcNow, std::optional<std::chrono::seconds> offset);
    static void Advance(std::chrono::seconds by); // only while now is fixed
};

} // namespace platform
