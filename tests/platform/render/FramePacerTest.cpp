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

} // namespace
