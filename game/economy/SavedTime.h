#pragma once
// The saved game's form of an instant, written by the save and read back at start-up: the
// decimal text of a signed 64-bit number whose bits 0-61 count 100-nanosecond ticks since
// 0001-01-01 00:00:00 UTC, bit 62 is clear and bit 63 marks a local time (so the number reads
// negative). The ticks are UTC, so the time between two instants survives a change of time zone;
// only the wall-clock reading of a saved instant follows the device's current zone.
//
// Everything here works on ticks, not on clock time points: ticks span years 1 to 9999, while
// the clock's nanosecond time points cover only about 1678 to 2262.

#include "platform/core/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SavedTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // The last tick of 9999-12-31: the largest instant the encoding is defined for.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    static constexpr std::uint64_t LOCAL_MARKER = 1ULL << 63;
    static constexpr std::uint64_t UTC_MARKER = 1ULL << 62;
    static constexpr std::uint64_t TICKS_MASK = (1ULL << 62) - 1;

    // A UTC instant as ticks since 0001-01-01 UTC.
    static std::int64_t TicksOf(platform::Clock::TimePoint utcInstant);
    static std::int64_t Encode(platform::Clock::TimePoint utcInstant);
    static std::int64_t EncodeTicks(std::int64_t utcTicks);
    // The encoding of the clock's current instant.
    static std::int64_t Now();

    // The UTC ticks of an encoded instant. Values without the local marker (written by older or
    // other tools) are read as plain ticks; ticks beyond year 9999 are no instant.
    static std::optional<std::int64_t> DecodeTicks(std::int64_t encoded);

    // Whole seconds, cut toward zero, from the encoded instant to now. An instant in the future
    // (the clock was set back, or the save came from another device) counts as no time elapsed.
    static std::int64_t ElapsedSeconds(std::int64_t encoded);
    // A stored remaining duration after the offline time since the encoded save, never below 0.
    static std::int64_t RemainingAfterOffline(std::int64_t storedRemainingSeconds, std::int64_t encodedSave);

    // The wall-clock time of day of an encoded instant in the device's current time zone.
    struct TimeOfDay {
        int hour = 0;
        int minute = 0;
        int second = 0;
    };
    static TimeOfDay LocalTimeOfDay(std::int64_t encoded);
    static TimeOfDay LocalTimeOfDayNow() { return LocalTimeOfDay(Now()); }

    static std::string ToText(std::int64_t encoded);
    // A decimal 64-bit integer with an optional leading "-" and nothing else; nullopt otherwise.
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
};

} // namespace game
