#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FramePacerTest, FastForwardRunsMoreFixedStepsNotLongerOnes) {
    struct Case {
        int speed;
        double frameSeconds; // real time between rendered frames
        int frames;
        int expectedSteps;
    } cases[] = {
        {1, 1.0 / 60, 60, 60},    {2, 1.0 / 60, 60, 120},
        {4, 1.0 / 60, 60, 240},   {1, 1.0 / 144, 144, 60}, // a fast monitor does not speed the game up
        {1, 1.0 / 30, 30, 60},                             // a slow one catches up within a frame
        {4, 1.0 / 59.9, 60, 240}, // vsync a hair late still gives every frame its steps
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.speed);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i)
            steps += pacer.StepsFor(c.frameSeconds);
        EXPECT_NEAR(steps, c.expectedSteps, c.speed) << "speed " << c.speed << ", frame " << c.frameSeconds;
    }
}

TEST(FramePacerTest, StallsAreDroppedAndSpeedsCycle) {
    FramePacer pacer;
    EXPECT_EQ(pacer.StepsFor(5.0), static_cast<int>(FramePacer::MAX_BACKLOG / FramePacer::STEP + 0.1));
    EXPECT_EQ(pacer.StepsFor(-1.0), 0);
    EXPECT_EQ(pacer.Speed(), 1);
    pacer.CycleSpeed();
    EXPECT_EQ(pacer.Speed(), 2);
    pacer.CycleSpeed();
    EXPECT_EQ(pacer.Speed(), 4);
    pacer.CycleSpeed();
    EXPECT_EQ(pacer.Speed(), 1);
    EXPECT_EQ(FramePacer(3).Speed(), 1);
}

// The window sleeps out the rest of the display's interval unless its present already waited.
TEST(FramePacerTest, SleepsOnlyWhenFramesComeFasterThanTheDisplay) {
    constexpr double HZ60 = 1.0 / 60, HZ144 = 1.0 / 144;
    struct Case {
        const char* what;
        bool vsyncClaimed;
        double refresh;
        double busy; // per frame, present included
        bool pacing; // after the probe
        double sleep;
    } cases[] = {
        {"no vsync, fast frames", false, HZ60, 0.002, true, HZ60 - 0.002},
        {"no vsync, slow frames", false, HZ60, 0.030, true, 0.0},
        {"no vsync, fast display", false, HZ144, 0.002, true, HZ144 - 0.002},
        {"unknown refresh rate", false, 0.0, 0.002, true, FramePacer::STEP - 0.002},
        {"vsync that waits", true, HZ60, HZ60 - 0.0005, false, 0.0},
        {"vsync claimed, not delivered", true, HZ60, 0.001, true, HZ60 - 0.001},
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.SetRefreshInterval(c.refresh);
        pacer.SetVsyncClaimed(c.vsyncClaimed);
        double sleep = 0;
        for (int i = 0; i < FramePacer::PROBE_FRAMES; ++i) {
            sleep = pacer.SleepAfterFrame(c.busy);
            // A claimed vsync is trusted while it is measured: no sleep on top of a real wait.
            if (c.vsyncClaimed && i + 1 < FramePacer::PROBE_FRAMES) {
                EXPECT_EQ(sleep, 0.0) << c.what << " " << i;
            }
        }
        EXPECT_EQ(pacer.Pacing(), c.pacing) << c.what;
        EXPECT_NEAR(sleep, c.sleep, 1e-9) << c.what;
    }
}

TEST(FramePacerTest, AClaimedVsyncIsJudgedOnTheRunningMeanNotOneFrame) {
    constexpr double HZ60 = 1.0 / 60;
    FramePacer pacer;
    pacer.SetRefreshInterval(HZ60);
    pacer.SetVsyncClaimed(true);
    for (int i = 0; i < 2 * FramePacer::PROBE_FRAMES; ++i)
        pacer.SleepAfterFrame(HZ60);
    // One early present (the wait after a late frame is short) does not start the sleeping.
    EXPECT_EQ(pacer.SleepAfterFrame(0.001), 0.0);
    EXPECT_FALSE(pacer.Pacing());
    // A driver that stops waiting is noticed within a few probes, and one that starts again too.
    int frames = 0;
    while (!pacer.Pacing() && frames < 2 * FramePacer::PROBE_FRAMES) {
        pacer.SleepAfterFrame(0.001);
        ++frames;
    }
    EXPECT_TRUE(pacer.Pacing());
    EXPECT_LE(frames, FramePacer::PROBE_FRAMES);
    frames = 0;
    while (pacer.Pacing() && frames < 2 * FramePacer::PROBE_FRAMES) {
        pacer.SleepAfterFrame(HZ60);
        ++frames;
    }
    EXPECT_FALSE(pacer.Pacing());
}

} // namespace
