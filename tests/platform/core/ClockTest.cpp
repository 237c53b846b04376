/*
 * Pins the shared clock to a chosen instant and zone, moves it by hand, then gives it back to the
 * system clock.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::chrono;

TEST(Clock, FixedTimeAndZoneForTests) {
    Clock::TimePoint moment = Clock::TimePoint(seconds(1'700'000'000));
    Clock::SetFixed(moment, hours(2));
    EXPECT_EQ(Clock::UtcNow(), moment);
    EXPECT_EQ(Clock::LocalNow() - Clock::UtcNow(), hours(2));
    Clock::Advance(seconds(90));
    EXPECT_EQ(Clock::UtcNow(), moment + seconds(90));
    Clock::SetFixed(moment, hours(-5)); // the player flew west: same instant, another zone
    EXPECT_EQ(Clock::UtcNow(), moment);
    EXPECT_EQ(Clock::LocalNow(), moment - hours(5));
    // Clears both overrides, because a fixed time would otherwise outlive this test.
    Clock::SetFixed(std::nullopt, std::nullopt);
    EXPECT_LT(abs(duration_cast<seconds>(Clock::UtcNow() - system_clock::now()).count()), 5);
}
