/*
 * Converts between clock time points, 100-nanosecond ticks and the marked number that is saved,
 * and works out how much time has passed since a save. Encoding clamps the ticks and sets the
 * marker; decoding strips the markers and rejects what lies past the last valid tick. Durations
 * are computed on UTC ticks, and the zone offset enters only for the time of day.
 */
#include "game/economy/SavedTime.h"

#include <charconv>
#include <chrono>

namespace game {

namespace {

constexpr std::int64_t TICKS_PER_DAY = SavedTime::TICKS_PER_SECOND * 86'400;

// Floor division, so instants before 1970 land on the right day and second.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Integer division cuts toward zero, so -7 / 2 gives -3 with a remainder; the signs differ,
    // and one less gives -4.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

platform::Clock::TimePoint ClockPointOfTicks(std::int64_t ticks) {
    // Only used for the zone offset lookup; clamp into the clock's range (about 1678 to 2262).
    constexpr std::int64_t LOW = SavedTime::UNIX_EPOCH_TICKS - 9'000'000'000LL * SavedTime::TICKS_PER_SECOND;
    // 9'000'000'000 seconds are 9e18 nanoseconds, just under the signed 64-bit limit of about
    // 9.22e18, so the conversion below cannot overflow.
    constexpr std::int64_t HIGH = SavedTime::UNIX_EPOCH_TICKS + 9'000'000'000LL * SavedTime::TICKS_PER_SECOND;
    const std::int64_t clamped = ticks < LOW ? LOW : (ticks > HIGH ? HIGH : ticks);
    const auto sinceEpoch =
        std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(clamped - SavedTime::UNIX_EPOCH_TICKS);
    return platform::Clock::TimePoint(
        std::chrono::duration_cast<platform::Clock::TimePoint::duration>(sinceEpoch));
}

} // namespace

std::int64_t SavedTime::TicksOf(platform::Clock::TimePoint utcInstant) {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            utcInstant.time_since_epoch());
    return UNIX_EPOCH_TICKS + sinceEpoch.count();
}

// Clamping keeps the ticks below bit 62, so setting the marker cannot disturb them. Tick 0 becomes
// the lowest 64-bit value.
std::int64_t SavedTime::EncodeTicks(std::int64_t utcTicks) {
    if (utcTicks < 0) utcTicks = 0;
    if (utcTicks > MAX_TICKS) utcTicks = MAX_TICKS;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | LOCAL_MARKER);
}

std::int64_t SavedTime::Encode(platform::Clock::TimePoint utcInstant) {
    return EncodeTicks(TicksOf(utcInstant));
}

std::int64_t SavedTime::Now() {
    return Encode(platform::Clock::UtcNow());
}

// The mask removes both marker bits, so the result is never negative, but 62 bits can still hold
// more than MAX_TICKS.
std::optional<std::int64_t> SavedTime::DecodeTicks(std::int64_t encoded) {
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(encoded) & TICKS_MASK);
    if (ticks > MAX_TICKS) return std::nullopt;
    return ticks;
}

// An unreadable instant also counts as no time passed. 19'999'999 ticks give 1 second.
std::int64_t SavedTime::ElapsedSeconds(std::int64_t encoded) {
    const std::optional<std::int64_t> then = DecodeTicks(encoded);
    if (!then) return 0;
    const std::int64_t elapsed = TicksOf(platform::Clock::UtcNow()) - *then;
    return elapsed > 0 ? elapsed / TICKS_PER_SECOND : 0;
}

// 300 stored seconds with 120 elapsed leave 180; with 300 or more elapsed they leave 0.
std::int64_t SavedTime::RemainingAfterOffline(std::int64_t storedRemainingSeconds, std::int64_t encodedSave) {
    const std::int64_t elapsed = ElapsedSeconds(encodedSave);
    if (storedRemainingSeconds <= elapsed) return 0;
    return storedRemainingSeconds - elapsed;
}

// An unreadable value is treated as tick 0. There an offset of -5 hours makes the local ticks
// negative; floor division yields day -1, leaving 68400 seconds, or 19:00:00.
SavedTime::TimeOfDay SavedTime::LocalTimeOfDay(std::int64_t encoded) {
    const std::int64_t utc = DecodeTicks(encoded).value_or(0);
    const std::int64_t offset =
        platform::Clock::LocalOffset(ClockPointOfTicks(utc)).count() * TICKS_PER_SECOND;
    const std::int64_t local = utc + offset;
    const std::int64_t secondOfDay =
        (local - FloorDiv(local, TICKS_PER_DAY) * TICKS_PER_DAY) / TICKS_PER_SECOND;
    return TimeOfDay{static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                     static_cast<int>(secondOfDay % 60)};
}

std::string SavedTime::ToText(std::int64_t encoded) {
    return std::to_string(encoded);
}

// from_chars stops at the first character it cannot use, so "12x" is caught by comparing ptr with
// the end.
std::optional<std::int64_t> SavedTime::ParseInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace game
